#include "PrintNoticeArea.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kStyle = QStringLiteral(
    "QFrame#printNotice { background: #FFF4E5; border: 1px solid #E65100; border-radius: 6px; }"
    "QFrame#printNotice QLabel { color: #5D2600; background: transparent; border: none; }");

QPushButton *rowButton(const char *id, const QString &name, const QString &description, QWidget *parent)
{
    auto *b = new QPushButton(qtTrId(id), parent);
    b->setObjectName(name);
    b->setAccessibleName(qtTrId(id));
    b->setAccessibleDescription(description);
    b->setMinimumHeight(44);
    return b;
}

} // namespace

QFrame *PrintNoticeArea::noticeRow(const PrintQueue::Notice &n, QWidget *parent, int lines, QWidget *seeAllFor)
{
    auto *row = new QFrame(parent);
    row->setObjectName(QStringLiteral("printNotice"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(12, 4, 8, 4);
    const QString said = n.text();
    auto *text = new QLabel(said, row);
    text->setObjectName(QStringLiteral("printNoticeText"));
    text->setWordWrap(true);
    text->setAccessibleName(said);
    text->setToolTip(said);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (lines > 0) {
        // A long notice does not grow the strip: the whole of it is in "see all".
        const QFontMetrics fm(text->font());
        text->setMaximumHeight(fm.lineSpacing() * lines + 2);
    }
    line->addWidget(text, 1);
    const QString key = n.key;
    if (n.printAgain) {
        QPushButton *again = rowButton("printing.PrintAgain", QStringLiteral("printAgainButton"), said, row);
        QObject::connect(again, &QPushButton::clicked, row, [key, again] {
            again->setEnabled(false);
            PrintQueue::instance()->printAgain(key);
        });
        line->addWidget(again, 0, Qt::AlignVCenter);
    }
    if (seeAllFor && n.printouts.size() > 1) {
        QPushButton *each = rowButton("printing.SeeEachNotice", QStringLiteral("seeEachButton"), said, row);
        QPointer<QWidget> area = seeAllFor;
        QObject::connect(each, &QPushButton::clicked, row, [area] {
            if (auto *a = qobject_cast<PrintNoticeArea *>(area.data()))
                a->showAll();
        });
        line->addWidget(each, 0, Qt::AlignVCenter);
    }
    QPushButton *dismiss = rowButton("printing.DismissNotice", QStringLiteral("dismissNoticeButton"), said, row);
    QObject::connect(dismiss, &QPushButton::clicked, row, [key] { PrintQueue::instance()->dismiss(key); });
    line->addWidget(dismiss, 0, Qt::AlignVCenter);
    return row;
}

PrintNoticeArea::PrintNoticeArea(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("printNoticeArea"));
    setAccessibleName(qtTrId("printing.NoticeArea"));
    setStyleSheet(kStyle);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 4, 8, 4);
    outer->setSpacing(4);
    m_rows = new QVBoxLayout;
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(4);
    outer->addLayout(m_rows);
    m_moreBar = new QWidget(this);
    auto *more = new QHBoxLayout(m_moreBar);
    more->setContentsMargins(12, 0, 8, 0);
    m_moreText = new QLabel(m_moreBar);
    m_moreText->setObjectName(QStringLiteral("moreNoticesText"));
    more->addWidget(m_moreText, 1);
    m_seeAll = new QPushButton(m_moreBar);
    m_seeAll->setObjectName(QStringLiteral("seeAllNoticesButton"));
    m_seeAll->setMinimumHeight(44);
    connect(m_seeAll, &QPushButton::clicked, this, [this] { showAll(); });
    more->addWidget(m_seeAll, 0, Qt::AlignVCenter);
    outer->addWidget(m_moreBar);
    if (parent)
        parent->installEventFilter(this);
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
    // A language chosen while notices show: their texts and buttons follow it.
    if (e->type() == QEvent::LanguageChange) {
        setAccessibleName(qtTrId("printing.NoticeArea"));
        rebuild();
    }
    QFrame::changeEvent(e);
}

void PrintNoticeArea::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    fit();   // a new width wraps the texts anew
}

bool PrintNoticeArea::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        fit();
    return QFrame::eventFilter(watched, e);
}

int PrintNoticeArea::bound() const
{
    const QWidget *window = parentWidget() ? parentWidget() : this;
    return heightBound(window->height());
}

void PrintNoticeArea::rebuild()
{
    for (QFrame *row : std::as_const(m_rowWidgets)) {
        m_rows->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rowWidgets.clear();
    const QList<PrintQueue::Notice> notices = PrintQueue::instance()->notices();
    for (const PrintQueue::Notice &n : notices) {
        QFrame *row = noticeRow(n, this, 2, this);
        m_rows->addWidget(row);
        m_rowWidgets.append(row);
    }
    m_seeAll->setText(qtTrId("printing.SeeAllNotices"));
    m_seeAll->setAccessibleName(qtTrId("printing.SeeAllNotices"));
    setVisible(!notices.isEmpty());
    fit();
}

void PrintNoticeArea::fit()
{
    if (m_fitting)
        return;
    m_fitting = true;
    const int most = bound();
    const QMargins m = layout()->contentsMargins();
    const int spacing = layout()->spacing();
    const QWidget *window = parentWidget() ? parentWidget() : this;
    const int rowWidth = window->width() - m.left() - m.right();
    const int room = most - m.top() - m.bottom();
    const int moreHeight = m_moreBar->sizeHint().height();
    const int total = int(m_rowWidgets.size());
    int used = 0;
    int shown = 0;
    for (; shown < std::min(total, kMostRows); ++shown) {
        QFrame *row = m_rowWidgets.at(shown);
        const int h = row->hasHeightForWidth() ? row->heightForWidth(rowWidth) : row->sizeHint().height();
        const int need = used + (shown > 0 ? spacing : 0) + h;
        const int reserve = shown + 1 < total ? spacing + moreHeight : 0;
        if (need + reserve > room)
            break;
        used = need;
    }
    for (int i = 0; i < total; ++i)
        m_rowWidgets.at(i)->setVisible(i < shown);
    m_shown = shown;
    const int hidden = total - shown;
    m_moreText->setText(hidden > 0 ? qtTrId("printing.MoreNotices").arg(hidden) : QString());
    m_moreText->setAccessibleName(m_moreText->text());
    m_moreBar->setVisible(hidden > 0);
    // Whatever the texts, the page below keeps the rest of the window.
    setMaximumHeight(std::max(most, 0));
    m_fitting = false;
}

QDialog *PrintNoticeArea::showAll()
{
    if (!m_all) {
        m_all = new PrintNoticesDialog(window());
        m_all->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_all->open();
    m_all->raise();
    return m_all;
}

PrintNoticesDialog::PrintNoticesDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("printNoticesDialog"));
    setStyleSheet(kStyle);
    auto *box = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("printNoticesList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(scroll);
    m_list = new QVBoxLayout(inner);
    m_list->setSpacing(6);
    m_empty = new QLabel(inner);
    m_list->addWidget(m_empty);
    m_list->addStretch(1);
    scroll->setWidget(inner);
    box->addWidget(scroll, 1);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("closeNoticesButton"));
    m_close->setMinimumHeight(44);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    box->addWidget(m_close, 0, Qt::AlignRight);
    if (parent) {
        resize(parent->width() * 4 / 5, parent->height() * 4 / 5);
    }
    connect(PrintQueue::instance(), &PrintQueue::noticesChanged, this, &PrintNoticesDialog::rebuild);
    rebuild();
}

void PrintNoticesDialog::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        rebuild();
    QDialog::changeEvent(e);
}

void PrintNoticesDialog::rebuild()
{
    setWindowTitle(qtTrId("printing.AllNotices"));
    setAccessibleName(qtTrId("printing.AllNotices"));
    m_close->setText(qtTrId("app.Close"));
    m_close->setAccessibleName(qtTrId("app.Close"));
    for (QFrame *row : findChildren<QFrame *>(QStringLiteral("printNotice"))) {
        m_list->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    const QList<PrintQueue::Notice> each = PrintQueue::instance()->eachNotice();
    for (qsizetype i = 0; i < each.size(); ++i)
        m_list->insertWidget(int(i) + 1, PrintNoticeArea::noticeRow(each.at(i), m_list->parentWidget(), 0, nullptr));
    m_empty->setText(each.isEmpty() ? qtTrId("printing.NoNotices") : QString());
    m_empty->setVisible(each.isEmpty());
}
