/*
 * Shows the print queue's notices as a strip of rows inside a window, and one by one in a dialog.
 * The notice board's changed signal drives both: each rebuild() drops its rows and makes new ones
 * through noticeRow(), and in the strip fit() then decides how many of them show within the height
 * bound. A resize goes through followWidth(), which rebuilds only when the narrow limit is
 * crossed. Button clicks reach the queue by the notice's key, and the board's next change brings
 * the result back to the screen.
 */
#include "PrintNoticeArea.h"

#include "shell/Icons.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// The rules match rows by the object name "printNotice", which PrintNoticesDialog::rebuild() also
// searches for; renaming it in one place loses the look or leaves old rows behind.
const QString kStyle = QStringLiteral(
    "QFrame#printNotice { background: #FFF4E5; border: 1px solid #E65100; border-radius: 6px; }"
    "QFrame#printNotice QLabel { color: #5D2600; background: transparent; border: none; }");

// Takes only the width it is given: a long notice, or a Thai one with few
// places to break, never widens the window.
void keepToGivenWidth(QWidget *w)
{
    // Ignored makes the layout disregard the width hint. A fresh policy has no height-for-width
    // flag, so the widget's own is carried over; without it a wrapped text would not get the
    // height its width needs.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(w->sizePolicy().hasHeightForWidth());
    w->setSizePolicy(policy);
    w->setMinimumWidth(0);
}

// A notice's text: a tap (or Enter on it) opens the whole of it.
class NoticeTextLabel : public QLabel
{
public:
    NoticeTextLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}
    std::function<void()> onTap;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // The release must still be on the label, so sliding off before letting go cancels the
        // tap. With no onTap set, the label behaves like a plain QLabel.
        if (onTap && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            onTap();
        QLabel::mouseReleaseEvent(e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (onTap && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
            onTap();
            // A key that opened the notice is used up here and not passed on to the parent.
            return;
        }
        QLabel::keyPressEvent(e);
    }
};

// The same translated text becomes label, accessible name and tooltip, so the button stays named
// when noticeRow() takes its words away. The description carries the notice's text, which tells
// equal buttons of different rows apart.
QPushButton *rowButton(const char *id, const QString &name, const QString &icon, const QString &description,
                       QWidget *parent)
{
    auto *b = new QPushButton(qtTrId(id), parent);
    b->setObjectName(name);
    b->setIcon(Icons::icon(icon, Qt::white, 20));
    b->setAccessibleName(qtTrId(id));
    b->setToolTip(qtTrId(id));
    b->setAccessibleDescription(description);
    b->setMinimumHeight(44);
    return b;
}

} // namespace

bool PrintNoticeArea::isNarrow(int width)
{
    // A width of exactly kButtonsBesideFrom already counts as wide.
    return width < kButtonsBesideFrom;
}

// Serves both views. The strip passes 2 lines and itself as seeAllFor, which gives a clipped text
// that opens the dialog; the dialog passes 0 and null, which gives the whole text, selectable by
// mouse. The row belongs to parent, and the caller puts it into a layout.
QFrame *PrintNoticeArea::noticeRow(const PrintQueue::Notice &n, QWidget *parent, int lines, QWidget *seeAllFor,
                                   int width)
{
    auto *row = new QFrame(parent);
    row->setObjectName(QStringLiteral("printNotice"));
    keepToGivenWidth(row);
    const bool narrow = isNarrow(width);
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(12, 4, 8, 4);
    column->setSpacing(2);
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    column->addLayout(line);
    const QString said = n.text();
    auto *text = new NoticeTextLabel(said, row);
    text->setObjectName(QStringLiteral("printNoticeText"));
    text->setWordWrap(true);
    // Cut at its lines, a long text keeps its first words, which say what
    // did not print (centred, it would lose them).
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Must follow setWordWrap(), which switches on the height-for-width flag that
    // keepToGivenWidth() carries over.
    keepToGivenWidth(text);
    text->setAccessibleName(said);
    text->setToolTip(said);
    if (lines > 0) {
        // A long notice does not grow the strip: a tap on it shows it whole.
        text->ensurePolished();
        // Measured after polishing, so a font set by a style sheet counts.
        const QFontMetrics fm(text->font());
        // With a line spacing of 18 and 2 lines the text gets at most 18 * 2 + 2 = 38 pixels.
        text->setMaximumHeight(fm.lineSpacing() * lines + 2);
        // The handler may outlive the strip; a vanished one reads as null, and the tap then does
        // nothing.
        QPointer<QWidget> area = seeAllFor;
        text->onTap = [area] {
            if (auto *a = qobject_cast<PrintNoticeArea *>(area.data()))
                a->showAll();
        };
        text->setFocusPolicy(Qt::StrongFocus);
        text->setCursor(Qt::PointingHandCursor);
        text->setAccessibleDescription(qtTrId("printing.ReadWholeNotice"));
    } else {
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    line->addWidget(text, 1);
    // On a narrow screen the buttons go under the text, which keeps the width.
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    if (narrow) {
        buttons->addStretch(1);
        column->addLayout(buttons);
    } else {
        line->addLayout(buttons);
    }
    QList<QPushButton *> made;
    // Copied, because the click handlers below outlive n, which only refers to the caller's
    // notice.
    const QString key = n.key;
    if (n.printAgain) {
        QPushButton *again =
            rowButton("printing.PrintAgain", QStringLiteral("printAgainButton"), QStringLiteral("print"), said, row);
        // Disabled before the queue is called, so a quick second tap cannot ask for a second
        // printout.
        QObject::connect(again, &QPushButton::clicked, row, [key, again] {
            again->setEnabled(false);
            PrintQueue::instance()->printAgain(key);
        });
        made << again;
    }
    // A row that stands for printouts of its own (a printer's): each is listed apart.
    const bool standsForOthers = n.printouts.size() > 1 || (n.printouts.size() == 1 && n.printouts.first().key != key);
    // A single printout under the row's own key is the row itself and gets no button; a single one
    // under another key, or two or more, do. In the dialog seeAllFor is null, as its rows are
    // already listed apart.
    if (seeAllFor && standsForOthers) {
        QPushButton *each = rowButton("printing.SeeEachNotice", QStringLiteral("seeEachButton"),
                                      QStringLiteral("checklist"), said, row);
        QPointer<QWidget> area = seeAllFor;
        QObject::connect(each, &QPushButton::clicked, row, [area] {
            if (auto *a = qobject_cast<PrintNoticeArea *>(area.data()))
                a->showAll();
        });
        made << each;
    }
    made << rowButton("printing.DismissNotice", QStringLiteral("dismissNoticeButton"), QStringLiteral("close"), said,
                      row);
    QObject::connect(made.last(), &QPushButton::clicked, row, [key] { PrintQueue::instance()->dismiss(key); });
    int wanted = 0;
    for (QPushButton *b : std::as_const(made)) {
        buttons->addWidget(b, 0, Qt::AlignVCenter);
        wanted += b->sizeHint().width() + buttons->spacing();
    }
    // Still too wide with their words: icons, named by their tooltips.
    const QMargins m = column->contentsMargins();
    // In a wide row the buttons may take what is left beside half the width: at 800 that is 800 -
    // 20 - 400 = 380. In a narrow row they have a line of their own, so at 400 they get 400 - 20 =
    // 380. Past that, all the buttons lose their words together.
    if (wanted > width - m.left() - m.right() - (narrow ? 0 : width / 2)) {
        for (QPushButton *b : std::as_const(made)) {
            b->setText(QString());
            b->setMinimumWidth(44);
            b->setIconSize(QSize(24, 24));
        }
    }
    return row;
}

PrintNoticeArea::PrintNoticeArea(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("printNoticeArea"));
    setAccessibleName(qtTrId("printing.NoticeArea"));
    setStyleSheet(kStyle);
    keepToGivenWidth(this);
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
    keepToGivenWidth(m_moreText);
    keepToGivenWidth(m_moreBar);
    more->addWidget(m_moreText, 1);
    m_seeAll = new QPushButton(m_moreBar);
    m_seeAll->setObjectName(QStringLiteral("seeAllNoticesButton"));
    m_seeAll->setMinimumHeight(44);
    connect(m_seeAll, &QPushButton::clicked, this, [this] { showAll(); });
    more->addWidget(m_seeAll, 0, Qt::AlignVCenter);
    outer->addWidget(m_moreBar);
    // The height bound comes from the parent, and a change of its height need not resize the
    // strip, so the parent's resizes are watched too.
    if (parent)
        parent->installEventFilter(this);
    connect(PrintQueue::instance()->board(), &PrintNotices::changed, this, &PrintNoticeArea::rebuild);
    // Comes last, since rebuild() and fit() use the row layout and the bar built above.
    rebuild();
}

// Gives null when the frame is missing or its layout is not a box. A second call returns the strip
// already there; only direct children are searched, so one belonging to a nested widget is not
// mistaken for it.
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
    followWidth();
}

bool PrintNoticeArea::eventFilter(QObject *watched, QEvent *e)
{
    // Only listens: the event goes on to the parent as usual.
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        followWidth();
    return QFrame::eventFilter(watched, e);
}

// Measured from the parent, because its resize is seen before its layout has given the strip a new
// width. A parent 1000 wide gives 1000 - 8 - 8 = 984.
int PrintNoticeArea::rowWidth() const
{
    const QWidget *window = parentWidget() ? parentWidget() : this;
    const QMargins m = layout()->contentsMargins();
    return window->width() - m.left() - m.right();
}

void PrintNoticeArea::followWidth()
{
    // Across the narrow line the rows are laid out anew; else a new width
    // only wraps the texts anew.
    if (isNarrow(rowWidth()) != m_narrow)
        rebuild();
    else
        fit();
}

int PrintNoticeArea::bound() const
{
    const QWidget *window = parentWidget() ? parentWidget() : this;
    return heightBound(window->height());
}

void PrintNoticeArea::rebuild()
{
    // A rebuild may be set off by a click on a button inside one of these rows, so they are hidden
    // now and deleted later, once that click has returned.
    for (QFrame *row : std::as_const(m_rowWidgets)) {
        m_rows->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rowWidgets.clear();
    // Kept as a member in step with m_rowWidgets: row i shows notice i, and fit() relies on that
    // when it counts the hidden notices from the first one not shown.
    m_notices = PrintQueue::instance()->board()->notices();
    const QList<PrintQueue::Notice> &notices = m_notices;
    const int width = rowWidth();
    // Remembers which layout the rows were made for; followWidth() compares against it.
    m_narrow = isNarrow(width);
    for (const PrintQueue::Notice &n : notices) {
        QFrame *row = noticeRow(n, this, 2, this, width);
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
    // Showing rows or lowering the maximum height can resize the strip, and its resize handler
    // leads back here; the flag ends that inner call at once.
    if (m_fitting)
        return;
    m_fitting = true;
    const int most = bound();
    const QMargins m = layout()->contentsMargins();
    const int spacing = layout()->spacing();
    const int width = rowWidth();
    const int room = most - m.top() - m.bottom();
    const int moreHeight = m_moreBar->sizeHint().height();
    const int total = int(m_rowWidgets.size());
    int used = 0;
    int shown = 0;
    // Takes rows from the top while they fit, keeping room for the "more" bar as long as a further
    // row remains. Say room is 150, spacing 4, the bar 44 high, and there are three rows of 50.
    // The first needs 50 + 48 = 98 and fits; the second needs 104 + 48 = 152 and does not, so one
    // row shows and two are counted.
    for (; shown < std::min(total, kMostRows); ++shown) {
        QFrame *row = m_rowWidgets.at(shown);
        // Wrapped text makes the height depend on the width, so a plain size hint would be wrong
        // for such a row.
        const int h = row->hasHeightForWidth() ? row->heightForWidth(width) : row->sizeHint().height();
        const int need = used + (shown > 0 ? spacing : 0) + h;
        const int reserve = shown + 1 < total ? spacing + moreHeight : 0;
        if (need + reserve > room)
            break;
        used = need;
    }
    // The top row always shows, squeezed if it must be: what needs an act
    // first is never only counted.
    if (shown == 0 && total > 0)
        shown = 1;
    for (int i = 0; i < total; ++i)
        m_rowWidgets.at(i)->setVisible(i < shown);
    m_shown = shown;
    const int hidden = total - shown;
    // One line, so the rows keep the room: the whole count is its name and
    // tooltip, and See all lists them.
    const QString count = hidden > 0 ? PrintNotices::countOf(m_notices.mid(shown)).text() : QString();
    const QMargins bar = m_moreBar->layout()->contentsMargins();
    // What the bar has left for the count beside the See all button. It can fall below zero in a
    // very small window, hence the lower limit of 0 where the text is cut.
    const int textWidth = width - bar.left() - bar.right() - m_moreBar->layout()->spacing()
                          - m_seeAll->sizeHint().width();
    m_moreText->setText(m_moreText->fontMetrics().elidedText(count, Qt::ElideRight, std::max(textWidth, 0)));
    m_moreText->setAccessibleName(count);
    m_moreText->setToolTip(count);
    m_moreBar->setVisible(hidden > 0);
    // Whatever the texts, the page below keeps the rest of the window.
    setMaximumHeight(std::max(most, 0));
    m_fitting = false;
}

QDialog *PrintNoticeArea::showAll()
{
    // The dialog deletes itself on closing, so this test counts on m_all being null again by then;
    // while it is open, a second call only raises it. open() returns at once, and the returned
    // pointer is good only until the dialog closes.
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
    // The empty label keeps index 0 and the stretch stays last; rebuild() inserts its rows between
    // the two.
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
        // Four fifths of the parent: 1000 by 700 gives 800 by 560.
        resize(parent->width() * 4 / 5, parent->height() * 4 / 5);
    }
    connect(PrintQueue::instance()->board(), &PrintNotices::changed, this, &PrintNoticesDialog::rebuild);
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
    // The fixed texts are set here and not in the constructor, so a language change needs nothing
    // more than a rebuild.
    setWindowTitle(qtTrId("printing.AllNotices"));
    setAccessibleName(qtTrId("printing.AllNotices"));
    m_close->setText(qtTrId("app.Close"));
    m_close->setAccessibleName(qtTrId("app.Close"));
    // The search may also find rows of an earlier rebuild that still await deletion; removing and
    // deleting them a second time does no harm.
    for (QFrame *row : findChildren<QFrame *>(QStringLiteral("printNotice"))) {
        m_list->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    const QList<PrintNotice> each = PrintQueue::instance()->board()->eachNotice();
    // Row i goes to index i + 1, so the first lands just below the empty label and the board's
    // order is kept.
    for (qsizetype i = 0; i < each.size(); ++i)
        m_list->insertWidget(int(i) + 1,
                             PrintNoticeArea::noticeRow(each.at(i), m_list->parentWidget(), 0, nullptr, width() - 40));
    m_empty->setText(each.isEmpty() ? qtTrId("printing.NoNotices") : QString());
    // Hidden while there are rows, so an empty label takes no space above them.
    m_empty->setVisible(each.isEmpty());
}
