#include "shell/Accelerators.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QShortcutEvent>

namespace {

class ImmediateAccelerators final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (!button || shortcut->isAmbiguous() || shortcut->key() != button->shortcut())
            return false;
        // As the toolkit's own press: an option ticked by its letter takes
        // the focus, and Tab goes on from there.
        if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
            button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }
};

} // namespace

void InstallImmediateAccelerators()
{
    // Once per application object, which owns the filter.
    static QPointer<ImmediateAccelerators> installed;
    if (installed)
        return;
    installed = new ImmediateAccelerators;
    installed->setParent(qApp);
    qApp->installEventFilter(installed);
}
