#include "PrintNoticeArea.h"

#include "PrintQueue.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

PrintNoticeArea::PrintNoticeArea(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("printNoticeArea"));
    setAccessibleName(qtTrId("printing.NoticeArea"));
    setStyleSheet(QStringLiteral("QFrame#printNotice { background: #FFF4E5; border: 1px solid #E65100; border-radius: 6px; }"
                                 "QFrame#printNotice QLabel { color: #5D2600; background: transparent; border: none; }"));
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(8, 4, 8, 4);
    m_rows->setSpacing(4);
    connect(PrintQueue::instance(), &PrintQueue::noticesChanged, this, &PrintNoticeArea::rebuild);
    rebuild();
}

PrintNoticeArea *PrintNoticeArea::attachTo(QWidget *frame)
{
    auto *box = frame ? qobject_cast<QBoxLayout *>(frame->layout()) : nullptr;
    if (!box)
        return nullptr;
    if (auto *kept = frame->findChild<PrintNoticeArea *>(QString(), Qt::FindDirectChildrenOnly))
        return kept;
    auto *area = new PrintNoticeArea(frame);
    box->insertWidget(0, area);
    return area;
}

void PrintNoticeArea::changeEvent(QEvent *e)
{
    // A language chosen while notices show (on the sign-in screen): the
    // buttons follow it; each notice's text stays as it was told.
    if (e->type() == QEvent::LanguageChange) {
        setAccessibleName(qtTrId("printing.NoticeArea"));
        rebuild();
    }
    QFrame::changeEvent(e);
}

void PrintNoticeArea::rebuild()
{
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    const QList<PrintQueue::Notice> notices = PrintQueue::instance()->notices();
    for (const PrintQueue::Notice &n : notices) {
        auto *row = new QFrame(this);
        row->setObjectName(QStringLiteral("printNotice"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(12, 6, 8, 6);
        auto *text = new QLabel(n.text, row);
        text->setObjectName(QStringLiteral("printNoticeText"));
        text->setWordWrap(true);
        text->setAccessibleName(n.text);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        line->addWidget(text, 1);
        const QString key = n.key;
        if (n.printAgain) {
            auto *again = new QPushButton(qtTrId("printing.PrintAgain"), row);
            again->setObjectName(QStringLiteral("printAgainButton"));
            again->setAccessibleName(qtTrId("printing.PrintAgain"));
            again->setAccessibleDescription(n.text);
            again->setMinimumHeight(44);
            connect(again, &QPushButton::clicked, this, [key, again] {
                again->setEnabled(false);
                PrintQueue::instance()->printAgain(key);
            });
            line->addWidget(again, 0, Qt::AlignVCenter);
        }
        auto *dismiss = new QPushButton(qtTrId("printing.DismissNotice"), row);
        dismiss->setObjectName(QStringLiteral("dismissNoticeButton"));
        dismiss->setAccessibleName(qtTrId("printing.DismissNotice"));
        dismiss->setAccessibleDescription(n.text);
        dismiss->setMinimumHeight(44);
        connect(dismiss, &QPushButton::clicked, this, [key] { PrintQueue::instance()->dismiss(key); });
        line->addWidget(dismiss, 0, Qt::AlignVCenter);
        m_rows->addWidget(row);
    }
    setVisible(!notices.isEmpty());
}
