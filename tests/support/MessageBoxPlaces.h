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

#include <functional>
#include <vector>

// Where the program's message boxes open: each box the script expects is also
// shown for real, as the program shows it, and closed again at once; the
// script's answer is the learner's. Every other prompt goes to the script.
namespace testsupport {

class RealMessageBoxes final : public InFrontOfScript {
public:
    struct Shown {
        QString caption;
        QRect box; // frame included
        QString window; // the class of the window it belongs to
        QRect windowFrame;
        QRect screen;
        bool staysOnTop = false;
    };
    // A box the learner meets, raised by `raise`, and the class of the window
    // it should open centred on.
    struct Case {
        const char* what;
        const char* window;
        std::function<void()> raise;
    };

    explicit RealMessageBoxes(ScriptedPrompt& script)
        : InFrontOfScript(script)
        , m_script(script)
    {
    }

    platform::MsgAnswer message(const platform::MessageRequest& request) override
    {
        const platform::MsgAnswer answer = InFrontOfScript::message(request);
        QTimer::singleShot(0, [this, caption = request.caption] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << caption.toStdString();
            Shown seen{caption, box->frameGeometry(), {}, {}, box->screen()->availableGeometry(),
                box->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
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

    // Raises each case's box, one box a case as the script expects, and checks
    // that it belongs to a window of the class named and opened centred on it,
    // kept on the screen.
    void expectEachCentred(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const size_t before = shown.size();
            c.raise();
            ASSERT_TRUE(m_script.allAnswered());
            ASSERT_EQ(shown.size(), before + 1);
            const Shown& box = shown.back();
            EXPECT_EQ(box.window, QString::fromLatin1(c.window));
            EXPECT_EQ(box.box.topLeft(), platform::CentredPlace(box.box.size(), box.windowFrame, box.screen))
                << box.box.width() << "x" << box.box.height() << " over " << box.windowFrame.x() << "," << box.windowFrame.y()
                << " " << box.windowFrame.width() << "x" << box.windowFrame.height();
        }
    }

    std::vector<Shown> shown;

private:
    const ScriptedPrompt& m_script;
    platform::QtPrompt m_real;
};

} // namespace testsupport
