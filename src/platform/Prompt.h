#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>
#include <vector>

// Every message box, input box, file dialog and modal dialog that code below
// the windows raises goes through this one interface. The GUI installs real
// dialogs; tests install a script that states which prompts appear and what
// the user answers.
namespace platform {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgAnswer { OK, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
    QString caption;
    QString text;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::Information;
    std::optional<MsgAnswer> defaultAnswer; // the first button when not given
    // When given, these buttons with their own captions instead of `buttons`.
    std::vector<std::pair<MsgAnswer, QString>> namedButtons;
};

struct InputRequest {
    QString caption;
    QString label;
    QString text; // the initial text
    bool password = false;
    int maxLength = 0; // 0: no limit
};

struct FileRequest {
    enum class Mode { Open, Save, Folder };
    Mode mode = Mode::Open;
    QString caption;
    QString folder; // where the dialog starts
    QString fileName; // proposed name
    QStringList filters; // Qt form: "Study decks (*.qzs *.qzu)"; patterns match without case
    QString selectedFilter; // one of filters; the first when empty
    QString defaultSuffix;
    // A save dialog asks before a file that exists is chosen, unless the
    // caller asks about it itself.
    bool askToReplace = true;
};

// A window of the program's own shown modally for an answer (the warning
// dialog, the Student ID box, ...). Each is known by its name; the GUI registers
// a factory per name.
struct DialogRequest {
    QString name;
    QVariantMap args;
};
// The argument naming the window a dialog belongs to (a QObject*), for a
// dialog about something in a window that may not have the keyboard yet;
// without it a dialog belongs to the active window.
inline const QString DialogOwner = QStringLiteral("Owner");
struct DialogResult {
    int code = 0; // what the window returned (for example its modal result)
    QVariantMap values; // what the user entered
};

class Prompt {
public:
    virtual ~Prompt() = default;
    virtual MsgAnswer message(const MessageRequest& request) = 0;
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    virtual std::optional<QString> file(const FileRequest& request) = 0;
    virtual DialogResult dialog(const DialogRequest& request) = 0;
};

Prompt& prompt();
// Installs a prompt (not owned) and returns the previous one; nullptr restores
// the fallback, which answers every prompt with its default and logs it.
Prompt* setPrompt(Prompt* prompt);

// The common case: a message box with one or more buttons.
MsgAnswer showMessage(
    const QString& caption, const QString& text, MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::Information);

} // namespace platform
