#include "FormWheel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>

namespace formwheel {

namespace {

// Set on a box while the user has tapped or tabbed into it.
constexpr char kEngaged[] = "_brontel_wheel_engaged";

QWidget *valueBox(QObject *o)
{
    if (auto *combo = qobject_cast<QComboBox *>(o))
        return combo;
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(o))
        return spin;
    return nullptr;
}

// A focus the user gave: not the one a window hands its first control when
// it opens, nor one set by the program.
bool byTheUser(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
           || reason == Qt::ShortcutFocusReason;
}

// The focus leaves for a moment only: to the box's own list, to another window.
bool passing(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

class WheelToPage : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
            // Both take the focus from a wheel by default, and with the
            // focus the turn that gave it would change the value.
            if (QWidget *box = valueBox(o); box && box->focusPolicy() == Qt::WheelFocus)
                box->setFocusPolicy(Qt::StrongFocus);
            return false;
        case QEvent::FocusIn:
            if (QWidget *box = valueBox(o)) {
                const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
                if (!passing(reason))
                    box->setProperty(kEngaged, byTheUser(reason));
            }
            return false;
        case QEvent::FocusOut:
            if (QWidget *box = valueBox(o); box && !passing(static_cast<QFocusEvent *>(e)->reason()))
                box->setProperty(kEngaged, false);
            return false;
        case QEvent::Wheel: {
            QWidget *box = valueBox(o);
            if (!box || (box->hasFocus() && box->property(kEngaged).toBool()))
                return false;
            // Not handled here: Qt hands the wheel on to the parents, up to
            // the scroll area that holds the form.
            e->ignore();
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

void install()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new WheelToPage(qApp));
}

} // namespace formwheel
