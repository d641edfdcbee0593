/*
 * Builds two modal wait dialogs, one with a turning arc and a message, the other with a bar and a
 * percentage. Each show function returns without waiting for the dialog to end, and gives back
 * null if building it threw. The pointer then goes to closeProgressDialog(), which ends the wait
 * and frees the dialog.
 */
#include "ProgressDialogs.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace myAPI {

namespace {

// A dialog the user cannot dismiss: no close button, Escape ignored. The
// work behind it decides when it goes.
class WaitDialog : public QDialog
{
public:
    // CustomizeWindowHint drops the default title bar buttons, so only the title itself is asked
    // for.
    explicit WaitDialog(QWidget *parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setModal(true);
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        // QDialog would answer Escape with reject() and hide the dialog while the work still runs.
        if (e->key() == Qt::Key_Escape) {
            e->accept();
            return;
        }
        QDialog::keyPressEvent(e);
    }
};

// Circular spinner: a rotating arc.
class Spinner : public QWidget
{
public:
    explicit Spinner(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(36, 36);
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            // Twelve steps of 30 degrees, 80 ms apart, make a full turn in about 0.96 s.
            m_angle = (m_angle + 30) % 360;
            update();
        });
        timer->start(80);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(palette().color(QPalette::Highlight), 4, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        // The pen is 4 wide and paints 2 to each side of its line, so the inset keeps the arc
        // inside the widget: 36 by 36 becomes 28 by 28.
        const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
        // drawArc counts in sixteenths of a degree, anticlockwise, so the minus sign turns the arc
        // clockwise.
        p.drawArc(r, -m_angle * 16, 270 * 16);
    }

private:
    int m_angle = 0;
};

// Parented to the top-level window, the dialog is deleted with it at the latest; a null `context`
// gives a dialog without a parent.
QWidget *hostFor(QWidget *context)
{
    return context ? context->window() : nullptr;
}

} // namespace

QDialog *showProgressDialog(QWidget *context, const QString &message)
{
    try {
        auto *dlg = new WaitDialog(hostFor(context));
        dlg->setObjectName(QStringLiteral("progressDialog"));
        auto *row = new QHBoxLayout(dlg);
        auto *spinner = new Spinner(dlg);
        spinner->setObjectName(QStringLiteral("progressSpinner"));
        row->addWidget(spinner);
        row->addSpacing(15);
        auto *label = new QLabel(message, dlg);
        label->setObjectName(QStringLiteral("progressMessage"));
        QFont f = label->font();
        f.setBold(true);
        f.setPointSize(16);
        label->setFont(f);
        label->setWordWrap(true);
        row->addWidget(label, 1);
        dlg->show();
        return dlg;
    } catch (const std::exception &e) {
        qDebug().noquote() << "showProgressDialog:" << e.what();
    } catch (...) {
        qDebug() << "showProgressDialog: unknown error";
    }
    return nullptr;
}

QString progressPercentText(double percent)
{
    // NaN and infinity become 0 before the clamp, as lround has no defined result for them. So 150
    // gives 100, but infinity gives 0.
    const double p = std::clamp(std::isfinite(percent) ? percent : 0.0, 0.0, 100.0);
    return QString::number(static_cast<int>(std::lround(p))) + QStringLiteral("% ")
        + qtTrId("app.Complete");
}

QDialog *showProgressDialogPerc(QWidget *context, double percent)
{
    try {
        const double p = std::clamp(std::isfinite(percent) ? percent : 0.0, 0.0, 100.0);
        auto *dlg = new WaitDialog(hostFor(context));
        dlg->setObjectName(QStringLiteral("progressDialogPerc"));
        auto *col = new QVBoxLayout(dlg);
        // The dialog keeps to the layout's size hint and cannot be resized.
        col->setSizeConstraint(QLayout::SetFixedSize);
        auto *bar = new QProgressBar(dlg);
        bar->setObjectName(QStringLiteral("progressBar"));
        bar->setTextVisible(false);
        // The bar counts tenths of a percent: 33.3 sets it to 333, while the label rounds to 33%.
        bar->setRange(0, 1000);
        bar->setValue(static_cast<int>(std::lround(p * 10)));
        bar->setMinimumWidth(240);
        bar->setProperty("fraction", p / 100.0);
        col->addWidget(bar);
        col->addSpacing(16);
        auto *label = new QLabel(progressPercentText(p), dlg);
        label->setObjectName(QStringLiteral("progressText"));
        label->setAlignment(Qt::AlignCenter);
        col->addWidget(label);
        dlg->show();
        return dlg;
    } catch (const std::exception &e) {
        qDebug().noquote() << "showProgressDialogPerc:" << e.what();
    } catch (...) {
        qDebug() << "showProgressDialogPerc: unknown error";
    }
    return nullptr;
}

void closeProgressDialog(QDialog *dialog)
{
    // Null is accepted because the show functions may return it. WA_DeleteOnClose deletes the
    // dialog after this, so the caller must drop its pointer.
    if (dialog)
        dialog->close();
}

} // namespace myAPI
