/*
 * Builds a two-button question and lets a coroutine wait for its answer. ask() first looks in a
 * process-wide queue of prepared answers; only when that is empty does it create the dialog and
 * hand it to dialogs::run(). The buttons end the dialog with accept or reject, which ask() turns
 * into a bool.
 */
#include "ConfirmDialog.h"

#include "Icons.h"
#include "DialogResult.h"

#include <QDebug>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <qcorosignal.h>

ConfirmDialog::ConfirmDialog(const QString &title, const QString &text, QWidget *parent, const Look &look)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ConfirmDialog"));
    setWindowTitle(title);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    auto *caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("title"));
    QFont f = caption->font();
    // Relative to the label's own font: 10 pt becomes 13 pt.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    f.setWeight(QFont::DemiBold);
    caption->setFont(f);
    if (!look.icon.isEmpty()) {
        auto *head = new QHBoxLayout;
        head->setSpacing(12);
        auto *icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("icon"));
        // An accent left unset is an invalid colour, so the icon falls back to the palette's text
        // colour.
        icon->setPixmap(Icons::pixmap(look.icon, look.accent.isValid() ? look.accent : palette().color(QPalette::Text), 28));
        head->addWidget(icon);
        head->addWidget(caption, 1);
        layout->addLayout(head);
    } else {
        layout->addWidget(caption);
    }
    auto *body = new QLabel(text, this);
    body->setObjectName(QStringLiteral("text"));
    body->setWordWrap(true);
    layout->addWidget(body);
    auto *row = new QHBoxLayout;
    row->addStretch();
    m_yes = new QPushButton(look.yesText.isEmpty() ? qtTrId("app.Yes") : look.yesText, this);
    m_yes->setObjectName(QStringLiteral("yes"));
    m_no = new QPushButton(look.noText.isEmpty() ? qtTrId("app.No") : look.noText, this);
    m_no->setObjectName(QStringLiteral("no"));
    // Read back from the buttons, so texts given in `look` are announced as well.
    m_yes->setAccessibleName(m_yes->text());
    m_no->setAccessibleName(m_no->text());
    // With an accent, Yes is filled and No goes flat, which makes Yes stand out; without one, both
    // buttons get the same style.
    if (look.accent.isValid()) {
        m_yes->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-weight: bold;"
                                            " padding: 8px 20px; border-radius: 8px; }")
                                 .arg(look.accent.name()));
        m_no->setFlat(true);
    } else {
        m_yes->setStyleSheet(QStringLiteral("padding: 8px 20px;"));
    }
    m_no->setStyleSheet(QStringLiteral("padding: 8px 20px;"));
    row->addWidget(m_yes);
    row->addWidget(m_no);
    layout->addLayout(row);
    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
}

namespace {
// One list, made at first use and shared by the setter, the count and ask().
QList<bool> &queuedAnswers()
{
    static QList<bool> answers;
    return answers;
}
} // namespace

// Replaces whatever is still queued; an empty list makes ask() open windows again.
void ConfirmDialog::setNextAnswers(QList<bool> answers) { queuedAnswers() = std::move(answers); }

int ConfirmDialog::pendingAnswers() { return int(queuedAnswers().size()); }

QCoro::Task<bool> ConfirmDialog::ask(QWidget *parent, QString title, QString text, Look look)
{
    if (!queuedAnswers().isEmpty()) {
        qDebug().noquote() << "confirm (answered in advance):" << title;
        // Taken from the front: with true, false queued, the first ask() gets true, the second
        // false, and the third opens a window.
        co_return queuedAnswers().takeFirst();
    }
    const int result = co_await dialogs::run(new ConfirmDialog(title, text, parent, look));
    co_return result == QDialog::Accepted;
}

// Icon and accent stay unset, so a caller can still fill them in before passing the look to ask().
ConfirmDialog::Look ConfirmDialog::okCancel()
{
    Look look;
    look.yesText = qtTrId("app.Ok");
    look.noText = qtTrId("app.Cancel");
    return look;
}

QCoro::Task<bool> ConfirmDialog::askDelete(QWidget *parent)
{
    return ask(parent, qtTrId("msg.Warning"), qtTrId("app.WarningDeleteData"));
}
