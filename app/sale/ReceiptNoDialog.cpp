/*
 * Shows lines of text in a modal dialog whose button first runs a coroutine handed in by the
 * caller. The constructor lays out the lines and works out a size that fits them; doClose runs the
 * step with the button disabled and accepts the dialog only on true, so after a false the user can
 * press again. Escape is swallowed because it would otherwise bypass the step.
 */
#include "ReceiptNoDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

ReceiptNoDialog::ReceiptNoDialog(const QStringList &lines, std::function<QCoro::Task<bool>()> onClose,
                                 QWidget *parent)
    : QDialog(parent), m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("ReceiptNoDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(qtTrId("app.ReceiptNo"));
    setAccessibleName(qtTrId("app.ReceiptNo"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    auto *column = new QVBoxLayout(body);
    for (const QString &line : lines) {
        auto *l = new QLabel(line, body);
        l->setObjectName(QStringLiteral("line"));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont f = l->font();
        f.setPointSize(16);
        l->setFont(f);
        column->addWidget(l);
    }
    scroll->setWidget(body);
    layout->addWidget(scroll);
    auto *row = new QHBoxLayout;
    row->addStretch();
    m_close = new QPushButton(qtTrId("app.Close"), this);
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setStyleSheet(QStringLiteral("padding: 8px 24px;"));
    m_close->setDefault(true);
    row->addWidget(m_close);
    layout->addLayout(row);
    connect(m_close, &QPushButton::clicked, this, [this] { doClose(); });
    // Every line shown at once; the scroll only serves a short screen.
    const QSize text = body->sizeHint();
    // 20 and 16 are the layout's top and bottom margins. The sum is capped at nine tenths of the
    // free screen height: 1000 free pixels allow 900.
    int height = text.height() + 20 + 16 + layout->spacing() + m_close->sizeHint().height() + 8;
    if (QScreen *scr = screen())
        height = std::min(height, scr->availableGeometry().height() * 9 / 10);
    resize(std::max(380, text.width() + 24 + 24 + 16), height);
}

QCoro::Task<> ReceiptNoDialog::doClose()
{
    // A second call while the step is still awaited returns at once, so two runs never overlap.
    if (m_closing)
        co_return;
    m_closing = true;
    // The dialog can be destroyed during the await; members are touched afterwards only if this
    // pointer still holds.
    QPointer<ReceiptNoDialog> self(this);
    m_close->setEnabled(false);
    // Stays true when no step was given, so the dialog then simply closes.
    bool ok = true;
    if (m_onClose)
        ok = co_await m_onClose();
    if (!self)
        co_return;
    m_closing = false;
    m_close->setEnabled(true);
    if (ok)
        accept();
}

void ReceiptNoDialog::keyPressEvent(QKeyEvent *e)
{
    // Only the button ends it: its step empties the cart.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
