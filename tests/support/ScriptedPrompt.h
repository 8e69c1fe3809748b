#pragma once

#include "platform/Prompt.h"
#include "support/QtPrinters.h"

#include <deque>
#include <functional>
#include <vector>

// A prompt that answers from a script. Each prompt raised must be the next one
// expected (same kind and caption, and the text holding the given part); any
// other prompt, and any expectation left over at the end, fails the test.
class ScriptedPrompt final : public platform::Prompt {
public:
    enum class Kind { Message, Input, File, Dialog };
    struct Seen {
        Kind kind;
        QString caption; // the caption, or the dialog's name
        QString text;
        platform::MsgButtons buttons = platform::MsgButtons::OK;
        QVariantMap args; // a dialog's arguments; a file dialog's filters and selected filter
    };

    ScriptedPrompt();
    ~ScriptedPrompt() override;
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    ScriptedPrompt& expectMessage(const QString& caption, platform::MsgAnswer answer, const QString& textPart = {});
    ScriptedPrompt& expectInput(const QString& caption, std::optional<QString> answer);
    ScriptedPrompt& expectFile(const QString& caption, std::optional<QString> answer);
    ScriptedPrompt& expectDialog(const QString& name, platform::DialogResult result);
    // What happens while the prompt expected last is up (a timer ticks, ...),
    // before it is answered.
    ScriptedPrompt& whileShown(std::function<void()> action);

    const std::vector<Seen>& seen() const { return m_seen; }
    bool allAnswered() const { return m_script.empty(); }

    platform::MsgAnswer message(const platform::MessageRequest& request) override;
    std::optional<QString> input(const platform::InputRequest& request) override;
    std::optional<QString> file(const platform::FileRequest& request) override;
    platform::DialogResult dialog(const platform::DialogRequest& request) override;

private:
    struct Expected {
        Kind kind;
        QString caption;
        QString textPart;
        platform::MsgAnswer answer = platform::MsgAnswer::Cancel;
        QString text; // the text entered or the file chosen
        bool cancelled = false; // the input box or file dialog is cancelled
        platform::DialogResult result;
        std::function<void()> whileShown;
    };

    // Takes the next expectation into taken when it matches; a test failure otherwise.
    bool take(const Seen& seen, Expected& taken);

    std::deque<Expected> m_script;
    std::vector<Seen> m_seen;
    platform::Prompt* m_previous = nullptr;
};

// A prompt put in front of a script while it lives, to show some prompts for
// real: each prompt a subclass does not take goes on to the script.
class InFrontOfScript : public platform::Prompt {
public:
    explicit InFrontOfScript(ScriptedPrompt& script)
        : m_script(script)
        , m_previous(platform::setPrompt(this))
    {
    }
    ~InFrontOfScript() override { platform::setPrompt(m_previous); }
    InFrontOfScript(const InFrontOfScript&) = delete;
    InFrontOfScript& operator=(const InFrontOfScript&) = delete;

    platform::MsgAnswer message(const platform::MessageRequest& request) override { return m_script.message(request); }
    std::optional<QString> input(const platform::InputRequest& request) override { return m_script.input(request); }
    std::optional<QString> file(const platform::FileRequest& request) override { return m_script.file(request); }
    platform::DialogResult dialog(const platform::DialogRequest& request) override { return m_script.dialog(request); }

private:
    ScriptedPrompt& m_script;
    platform::Prompt* m_previous;
};
