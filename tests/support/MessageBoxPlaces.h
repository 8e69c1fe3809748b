#pragma once

#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "support/ScriptedPrompt.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Where the program's message boxes open: each box the script expects is also
// shown for real, as the program shows it, and closed again at once; the
// script's answer is the learner's. Every other prompt goes to the script.
namespace testsupport {

class RealMessageBoxes final : public platform::Prompt {
public:
    struct Shown {
        QString caption;
        QRect box; // frame included
        QString window; // the class of the window it belongs to
        QRect windowFrame;
        QRect screen;
    };

    explicit RealMessageBoxes(ScriptedPrompt& script)
        : m_script(script)
        , m_previous(platform::setPrompt(this))
    {
    }
    ~RealMessageBoxes() override { platform::setPrompt(m_previous); }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

    platform::MsgAnswer message(const platform::MessageRequest& request) override
    {
        const platform::MsgAnswer answer = m_script.message(request);
        QTimer::singleShot(0, [this, caption = request.caption] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << caption.toStdString();
            Shown seen{caption, box->frameGeometry(), {}, {}, box->screen()->availableGeometry()};
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->windowHandle() && window->windowHandle() == box->windowHandle()->transientParent()) {
                    seen.window = QString::fromLatin1(window->metaObject()->className());
                    seen.windowFrame = window->frameGeometry();
                }
            }
            shown.push_back(seen);
            box->reject();
        });
        m_real.message(request);
        return answer;
    }
    std::optional<QString> input(const platform::InputRequest& request) override { return m_script.input(request); }
    std::optional<QString> file(const platform::FileRequest& request) override { return m_script.file(request); }
    platform::DialogResult dialog(const platform::DialogRequest& request) override { return m_script.dialog(request); }

    std::vector<Shown> shown;

private:
    ScriptedPrompt& m_script;
    platform::Prompt* m_previous;
    platform::QtPrompt m_real;
};

// The box belongs to a window of the class named and opened centred on it,
// kept on the screen.
inline void ExpectCentredOn(const RealMessageBoxes::Shown& shown, const char* window, const std::string& what)
{
    EXPECT_EQ(shown.window, QString::fromLatin1(window)) << what;
    EXPECT_EQ(shown.box.topLeft(), platform::CentredPlace(shown.box.size(), shown.windowFrame, shown.screen))
        << what << ": " << shown.box.width() << "x" << shown.box.height() << " over " << shown.windowFrame.x() << ","
        << shown.windowFrame.y() << " " << shown.windowFrame.width() << "x" << shown.windowFrame.height();
}

} // namespace testsupport
