#include "platform/gui/QtProgress.h"

#include "platform/gui/DialogOwner.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>
#include <limits>

namespace platform {
namespace {

// Work done sooner shows no dialog at all.
constexpr int ShowAfterMs = 500;

int inRange(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

QtProgress::QtProgress(QWidget* mainWindow)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
    , m_previous(setProgress(this))
{
}

QtProgress::~QtProgress()
{
    finish();
    if (&progress() == this)
        setProgress(m_previous);
}

void QtProgress::start(const QString& caption, const QString& label, qint64 steps)
{
    finish();
    m_dialog = new QProgressDialog(label, QStringLiteral("Cancel"), 0, inRange(steps), m_mainWindow);
    m_dialog->setWindowTitle(caption);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(ShowAfterMs);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setValue(0);
    PlaceDialog(*m_dialog, m_mainWindow);
}

bool QtProgress::advance(qint64 done)
{
    if (!m_dialog)
        return true;
    if (m_dialog->wasCanceled()) {
        // The cancelled dialog is gone, and with it what kept the main window
        // from input while the work winds down.
        if (!m_windingDown)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        m_windingDown = true;
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return false;
    }
    m_dialog->setValue(inRange(done));
    // The main window repaints and the Cancel button answers meanwhile.
    QApplication::processEvents();
    return !m_dialog || !m_dialog->wasCanceled();
}

void QtProgress::finish()
{
    if (m_windingDown)
        QApplication::restoreOverrideCursor();
    m_windingDown = false;
    delete m_dialog;
}

} // namespace platform
