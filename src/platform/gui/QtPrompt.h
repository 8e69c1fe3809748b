#pragma once

#include "platform/Prompt.h"

#include <QHash>

#include <functional>

class QWidget;

namespace platform {

// The prompt interface shown as real Qt dialogs, parented to the active window.
class QtPrompt final : public Prompt {
public:
    using DialogFactory = std::function<DialogResult(const DialogRequest&, QWidget* parent)>;

    MsgAnswer message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    std::optional<QString> file(const FileRequest& request) override;
    DialogResult dialog(const DialogRequest& request) override;

    // Each of the program's own modal windows registers how it is shown.
    void registerDialog(const QString& name, DialogFactory factory);

private:
    QHash<QString, DialogFactory> m_dialogs;
};

} // namespace platform
