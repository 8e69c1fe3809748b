/*
 * Implements the scripted prompt. The constructor installs it as the current prompt, and the
 * destructor puts the previous prompt back and reports each expectation that was never met. The
 * expect calls queue expectations in order. Each of the four prompt methods records what it saw
 * and passes it to take, which consumes the front expectation only when it matches. Otherwise the
 * test fails and the caller gets a harmless default answer.
 */
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace {

// Kind names used in the failure messages.
const char* kindName(ScriptedPrompt::Kind kind)
{
    switch (kind) {
    case ScriptedPrompt::Kind::Message: return "message";
    case ScriptedPrompt::Kind::Input: return "input box";
    case ScriptedPrompt::Kind::File: return "file dialog";
    case ScriptedPrompt::Kind::Dialog: return "dialog";
    }
    // Reached only for a value outside the enum.
    return "?";
}

// An unexpected box is answered with its last button (Cancel, No or OK), the
// answer least likely to change anything.
platform::MsgAnswer lastButton(platform::MsgButtons buttons)
{
    using platform::MsgAnswer;
    using platform::MsgButtons;
    // OK gets OK, YesNo gets No and AbortRetryIgnore gets Ignore; any other set, such as OKCancel,
    // gets Cancel.
    switch (buttons) {
    case MsgButtons::OK: return MsgAnswer::OK;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Ignore;
    default: return MsgAnswer::Cancel;
    }
}

} // namespace

// setPrompt's result is kept so the destructor can put that prompt back.
ScriptedPrompt::ScriptedPrompt()
    : m_previous(platform::setPrompt(this))
{
}

ScriptedPrompt::~ScriptedPrompt()
{
    // The previous prompt is restored first; every expectation still queued is then reported as a
    // separate failure.
    platform::setPrompt(m_previous);
    for (const Expected& left : m_script)
        ADD_FAILURE() << "expected " << kindName(left.kind) << " \"" << left.caption.toStdString() << "\" never appeared";
}

ScriptedPrompt& ScriptedPrompt::expectMessage(const QString& caption, platform::MsgAnswer answer, const QString& textPart)
{
    m_script.push_back(Expected{Kind::Message, caption, textPart, answer, {}, false, {}, {}});
    return *this;
}

ScriptedPrompt& ScriptedPrompt::expectInput(const QString& caption, std::optional<QString> answer)
{
    // A nullopt answer marks the box as cancelled and leaves the text empty.
    m_script.push_back(Expected{Kind::Input, caption, {}, platform::MsgAnswer::OK, answer.value_or(QString()), !answer, {}, {}});
    return *this;
}

ScriptedPrompt& ScriptedPrompt::expectFile(const QString& caption, std::optional<QString> answer)
{
    m_script.push_back(Expected{Kind::File, caption, {}, platform::MsgAnswer::OK, answer.value_or(QString()), !answer, {}, {}});
    return *this;
}

ScriptedPrompt& ScriptedPrompt::expectDialog(const QString& name, platform::DialogResult result)
{
    m_script.push_back(Expected{Kind::Dialog, name, {}, platform::MsgAnswer::OK, {}, false, std::move(result), {}});
    return *this;
}

ScriptedPrompt& ScriptedPrompt::whileShown(std::function<void()> action)
{
    // The action belongs to the expectation queued last, so it must follow an expect call.
    if (m_script.empty())
        ADD_FAILURE() << "whileShown without an expected prompt";
    else
        m_script.back().whileShown = std::move(action);
    return *this;
}

bool ScriptedPrompt::take(const Seen& seen, Expected& taken)
{
    // Every prompt is recorded in m_seen, whether it matches or not.
    m_seen.push_back(seen);
    if (!m_script.empty()) {
        const Expected& next = m_script.front();
        // Only the front expectation is compared, and an empty textPart matches any text. A prompt
        // that matches a later expectation still fails and leaves the queue unchanged.
        if (next.kind == seen.kind && next.caption == seen.caption && seen.text.contains(next.textPart)) {
            // The expectation is popped before whileShown runs, so any prompt the action raises is
            // matched against the expectations after it.
            taken = std::move(m_script.front());
            m_script.pop_front();
            if (taken.whileShown)
                taken.whileShown();
            return true;
        }
    }
    // The message names the expectation that was due, or says that nothing more was expected.
    ADD_FAILURE() << "unexpected " << kindName(seen.kind) << " \"" << seen.caption.toStdString()
                  << "\": " << seen.text.toStdString()
                  << (m_script.empty() ? std::string(" (nothing more was expected)")
                                       : " (expected " + std::string(kindName(m_script.front().kind)) + " \""
                                 + m_script.front().caption.toStdString() + "\")");
    return false;
}

platform::MsgAnswer ScriptedPrompt::message(const platform::MessageRequest& request)
{
    Expected expected;
    return take(Seen{Kind::Message, request.caption, request.text, request.buttons, {}}, expected) ? expected.answer
                                                                                                   : lastButton(request.buttons);
}

std::optional<QString> ScriptedPrompt::input(const platform::InputRequest& request)
{
    Expected expected;
    // A prompt that does not match, or an expectation marked cancelled, gives nullopt just as
    // Cancel would.
    if (!take(Seen{Kind::Input, request.caption, request.label, platform::MsgButtons::OKCancel, {}}, expected)
        || expected.cancelled)
        return std::nullopt;
    return expected.text;
}

std::optional<QString> ScriptedPrompt::file(const platform::FileRequest& request)
{
    Expected expected;
    // The folder goes in as the text and the filters go in args, so tests can inspect both through
    // seen().
    const QVariantMap args{
        {QStringLiteral("filters"), request.filters}, {QStringLiteral("selectedFilter"), request.selectedFilter}};
    if (!take(Seen{Kind::File, request.caption, request.folder, platform::MsgButtons::OKCancel, args}, expected)
        || expected.cancelled)
        return std::nullopt;
    return expected.text;
}

platform::DialogResult ScriptedPrompt::dialog(const platform::DialogRequest& request)
{
    Expected expected;
    // A dialog that does not match gets a default-constructed result.
    return take(Seen{Kind::Dialog, request.name, {}, platform::MsgButtons::OK, request.args}, expected)
        ? expected.result
        : platform::DialogResult{};
}
