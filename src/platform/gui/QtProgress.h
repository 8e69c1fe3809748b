#pragma once

#include "platform/Progress.h"

#include <QObject>
#include <QPointer>

class QProgressDialog;
class QWidget;

namespace platform {

// Progress shown in a QProgressDialog over the main window, once the work
// has taken longer than a moment. Made as a child of the main window, it is
// the installed progress display until it is destroyed with it.
class QtProgress final : public QObject, public Progress {
public:
    explicit QtProgress(QWidget* mainWindow);
    ~QtProgress() override;
    QtProgress(const QtProgress&) = delete;
    QtProgress& operator=(const QtProgress&) = delete;

    void start(const QString& caption, const QString& label, qint64 steps) override;
    bool advance(qint64 done) override;
    void finish() override;

private:
    QWidget* m_mainWindow;
    QPointer<QProgressDialog> m_dialog;
    bool m_windingDown = false; // cancelled, the work not yet over
    Progress* m_previous;
};

} // namespace platform
