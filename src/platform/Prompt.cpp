/*
 * Holds the installed Prompt that every request goes through, and falls back to FallbackPrompt
 * when none is installed. FallbackPrompt logs each request as a warning and answers as if the user
 * took the default: the given default answer or the first button for a message, nothing for input
 * and files, and an empty result for dialogs.
 */
#include "platform/Prompt.h"

#include <QDebug>

namespace platform {
namespace {

// The leftmost button of each set: OKCancel gives OK, YesNoCancel gives Yes and AbortRetryIgnore
// gives Abort. The final return covers a value outside the enum.
MsgAnswer firstButton(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK:
    case MsgButtons::OKCancel: return MsgAnswer::OK;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    case MsgButtons::RetryCancel: return MsgAnswer::Retry;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    }
    return MsgAnswer::OK;
}

// Used when no window system has installed a prompt (command-line tools, a
// library used on its own): the default answer, with the text logged.
class FallbackPrompt final : public Prompt {
public:
    MsgAnswer message(const MessageRequest& request) override
    {
        qWarning().noquote() << request.caption << ":" << request.text;
        return request.defaultAnswer.value_or(firstButton(request.buttons));
    }
    std::optional<QString> input(const InputRequest& request) override
    {
        qWarning().noquote() << request.caption << ":" << request.label;
        return std::nullopt;
    }
    std::optional<QString> file(const FileRequest& request) override
    {
        qWarning().noquote() << request.caption;
        return std::nullopt;
    }
    DialogResult dialog(const DialogRequest& request) override
    {
        qWarning().noquote() << "dialog" << request.name;
        return {};
    }
};

Prompt& fallback()
{
    static FallbackPrompt prompt;
    return prompt;
}

Prompt*& installed()
{
    static Prompt* prompt = &fallback();
    return prompt;
}

} // namespace

Prompt& prompt()
{
    return *installed();
}

Prompt* setPrompt(Prompt* prompt)
{
    Prompt* previous = installed();
    installed() = prompt ? prompt : &fallback();
    return previous;
}

MsgAnswer showMessage(const QString& caption, const QString& text, MsgButtons buttons, MsgIcon icon)
{
    // Without a default answer or named buttons, the installed prompt falls to the first of the
    // given buttons.
    return prompt().message(MessageRequest{caption, text, buttons, icon, std::nullopt, {}});
}

} // namespace platform
