#pragma once

#include "settings/MainFixture.h"

#include "printing/PrintState.h"
#include "printing/PrinterSetup.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QTimer>

#include <deque>
#include <functional>

// Plays the user's part in the program's own modal windows: each time a
// modal window comes up (or comes up again), the next step runs with it.
// Steps press buttons through the event queue, so that the step is over
// before the window's own loop ends or a window opens above it.
class ModalDriver : public QObject {
public:
    using Step = std::function<void(QWidget&)>;

    ModalDriver()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    void then(Step step) { m_steps.push_back(std::move(step)); }
    bool done() const { return m_steps.empty(); }

    // Presses the button once the step is over.
    static void press(QAbstractButton* button) { QTimer::singleShot(0, button, &QAbstractButton::click); }

    // The window a step was given, as the class the step expects.
    template <class Window> static Window& as(QWidget& widget)
    {
        auto* window = qobject_cast<Window*>(&widget);
        EXPECT_NE(window, nullptr) << "another window came up: " << widget.metaObject()->className();
        return *window;
    }

protected:
    // A window shown again at once (the preview of a second pass) closes
    // without a tick in between: its hide is what tells the two apart.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_acted && event->type() == QEvent::Hide)
            m_actedClosed = true;
        return false;
    }

private:
    void tick()
    {
        QWidget* active = QApplication::activeModalWidget();
        if (!active || !active->isVisible() || (active == m_acted && !m_actedClosed))
            return;
        if (m_acted)
            m_acted->removeEventFilter(this);
        m_acted = active;
        m_actedClosed = false;
        active->installEventFilter(this);
        if (m_steps.empty()) {
            ADD_FAILURE() << "an unexpected window came up: " << active->metaObject()->className();
            active->close();
            return;
        }
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(*active);
    }

    QTimer m_timer;
    std::deque<Step> m_steps;
    QPointer<QWidget> m_acted;
    bool m_actedClosed = false;
};

// A started program with a deck open, whose printer writes a PDF file under
// the temporary root; the print state starts afresh.
class PrintFixture : public MainFixture {
protected:
    PrintFixture()
    {
        ResetPrintState();
        ResetCurrentPrinter();
        pdf = env.path(QStringLiteral("printed.pdf"));
        QPrinter& printer = CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::Letter));
    }
    ~PrintFixture() override
    {
        EXPECT_TRUE(modals.done()) << "a window the test expected did not come up";
        ResetCurrentPrinter();
        ResetPrintState();
    }

    // Numbered standard pairs; pair n has the category of categories[n - 1] when given.
    static QByteArray numberedPairs(int count, const QStringList& categories = {})
    {
        QByteArray lines;
        for (int n = 1; n <= count; ++n) {
            const QByteArray number = QByteArray::number(n);
            const QByteArray category
                = n <= categories.size() && !categories[n - 1].isEmpty() ? "<NAM>" + categories[n - 1].toUtf8() : QByteArray();
            lines += "Q" + number + "=" + category + "%Question number " + number + "\r\nA" + number + "=Answer number " + number
                + "\r\n";
        }
        return lines;
    }

    static QString run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    // The text of the printed PDF, page by page when first and last are given.
    QString printedText(int first = 0, int last = 0) const
    {
        QStringList arguments{QStringLiteral("-layout")};
        if (first > 0)
            arguments << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
        return run(QStringLiteral("pdftotext"), arguments << pdf << QStringLiteral("-"));
    }
    // A page of the printed PDF as drawn at 96 dots per inch, the print's own pixels.
    QImage printedPicture(int page) const
    {
        const QString prefix = pdf + QStringLiteral("-page");
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-singlefile"),
                QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf, prefix});
        return QImage(prefix + QStringLiteral(".png"));
    }
    int printedPages() const
    {
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        const qsizetype at = info.indexOf(QStringLiteral("Pages:"));
        return at < 0 ? 0 : info.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt();
    }

    ModalDriver modals;
    QString pdf;
};
