#pragma once

#include <QObject>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

#include <array>

// What a bare Qt program takes for the shape the study windows have: two
// top-level windows of their default size, each a rich text view showing a
// short text and a button with an accelerator, one shown at a time; the
// button (Space, Return or its Alt+letter) hides its window and shows the
// other with the next text. The floor under the program's study step and its
// launch to the first question.
class TwoWindowFloor final : public QObject {
public:
    TwoWindowFloor()
    {
        const char* captions[] = {"&Display the Answer", "&Correct"};
        for (int side = 0; side < 2; ++side) {
            Side& w = m_sides[size_t(side)];
            // Named as the program's study windows and their text views.
            w.window.setObjectName(side == 0 ? QStringLiteral("FQuestion") : QStringLiteral("FAnswer"));
            w.window.setWindowTitle(side == 0 ? QStringLiteral("Question") : QStringLiteral("Answer"));
            w.window.resize(610, 376);
            auto* layout = new QVBoxLayout(&w.window);
            w.text = new QTextBrowser(&w.window);
            w.text->setObjectName(QStringLiteral("Memo1"));
            w.button = new QPushButton(QString::fromLatin1(captions[side]), &w.window);
            w.button->setAutoDefault(true);
            layout->addWidget(w.text, 1);
            layout->addWidget(w.button);
            QObject::connect(w.button, &QPushButton::clicked, this, [this] { swap(); });
        }
    }

    // Shows the first window with the first text.
    void start()
    {
        showSide(0);
    }

    // Hides the window shown and shows the other with the next text.
    void swap()
    {
        const int next = 1 - m_shown;
        m_sides[size_t(m_shown)].window.hide();
        showSide(next);
    }

    QWidget* shown() { return &m_sides[size_t(m_shown)].window; }
    QWidget* window(int side) { return &m_sides[size_t(side)].window; }
    QTextBrowser* text(int side) { return m_sides[size_t(side)].text; }

private:
    struct Side {
        QWidget window;
        QTextBrowser* text = nullptr;
        QPushButton* button = nullptr;
    };

    void showSide(int side)
    {
        Side& w = m_sides[size_t(side)];
        ++m_count;
        w.text->setHtml(side == 0 ? QStringLiteral("<p><b>What is the name of item %1?</b></p>").arg(m_count)
                                  : QStringLiteral("<p>Item %1 is called item %1.</p>").arg(m_count));
        w.window.show();
        w.window.raise();
        w.window.activateWindow();
        w.button->setFocus();
        m_shown = side;
    }

    std::array<Side, 2> m_sides;
    int m_shown = 0;
    int m_count = 0;
};
