#pragma once
// The frame every sales report shares: an app bar with the back button, the
// title and the report's actions; the date bar; the card grid; the footer;
// all inside the report frame with the background picture.

#include <QPointer>
#include <functional>
#include <QWidget>

class ElidedLabel;
class QDialog;
class QHBoxLayout;
class QLabel;
class QToolButton;
class ReadAgainBar;
class ReportCardView;
class ReportRangeState;

class ReportAppBar : public QWidget
{
    Q_OBJECT
public:
    ReportAppBar(const QString &title, QWidget *parent = nullptr);
    // An icon button at the end of the bar, its tooltip (and accessible name) translated.
    QToolButton *addAction(const QString &icon, const char *tooltipId);
    ElidedLabel *title() const { return m_title; }
    QToolButton *back() const { return m_back; }

signals:
    void backClicked();

private:
    QHBoxLayout *m_row;
    ElidedLabel *m_title;
    QToolButton *m_back;
};

// "app.Date" from "  app.To  " to, white on a dark band; each date is a link.
class ReportDateBar : public QWidget
{
    Q_OBJECT
public:
    explicit ReportDateBar(QWidget *parent = nullptr);
    void setDates(const QString &from, const QString &to);
    QToolButton *fromButton() const { return m_from; }
    QToolButton *toButton() const { return m_to; }
    // A button at the right end (the ranking or filter button).
    QToolButton *addTrailingButton(const QString &icon, const char *tooltipId);

signals:
    void fromClicked();
    void toClicked();

private:
    QHBoxLayout *m_row;
    QToolButton *m_from;
    QToolButton *m_to;
};

class ReportFooter : public QWidget
{
    Q_OBJECT
public:
    explicit ReportFooter(QWidget *parent = nullptr);
    void setTexts(const QString &left, const QString &right);
    QLabel *left() const { return m_left; }
    QLabel *right() const { return m_right; }

private:
    QLabel *m_left;
    QLabel *m_right;
};

class ReportPage : public QWidget
{
    Q_OBJECT
public:
    // tileWidth/tileHeight: the card grid's column width and card height.
    ReportPage(const QString &title, int tileWidth, int tileHeight, QWidget *parent = nullptr);
    ~ReportPage() override;

    ReportAppBar *appBar() const { return m_appBar; }
    ReportDateBar *dateBar() const { return m_dateBar; }
    ReportCardView *cards() const { return m_cards; }
    ReportFooter *footer() const { return m_footer; }

    // Shows a failed read in place of the cards (and in the snack bar), so
    // that it never looks like a period without sales; it stays, with
    // "Read again", until a load goes through.
    void showFailure(const QString &message);
    void clearFailure();
    // A load running, shown in place over the cards (never a modal box).
    void setBusy(bool busy);
    // The date bar's two days open the day picker and store a changed day in `state`.
    void bindDayPickers(ReportRangeState *state);
    // Redraws when the state's rows or dates change, shows its failures and
    // reads again from the bar.
    void bindState(ReportRangeState *state, std::function<void()> redraw);

protected:
    ReadAgainBar *notice() const { return m_notice; }

private:
    ReportAppBar *m_appBar;
    ReportDateBar *m_dateBar;
    ReportCardView *m_cards;
    ReportFooter *m_footer;
    ReadAgainBar *m_notice;
    class ReadingStrip *m_reading;
};

// A page with an app bar (back, title) and one chart inside a margin of 16.
class ChartPage : public QWidget
{
    Q_OBJECT
public:
    ChartPage(const QString &title, QWidget *chart, QWidget *parent = nullptr);
    QWidget *chart() const { return m_chart; }

private:
    QWidget *m_chart;
};

namespace reports {
// Pushes a page on the navigator holding `from` (or shows it on its own).
void pushPage(QWidget *from, QWidget *page);
// Shows a breakdown dialog modally; only its own close button closes it.
void openDialog(QWidget *from, QDialog *dialog);
// The period's sales by payment group (or by order type), made with the
// four arguments date from, date to, total sale and period.
void openSaleGroupDialog(QWidget *from, bool byPayment, const QStringList &arguments);
}

namespace reports {
// One entry of a report's chart menu.
struct ChartEntry {
    QString icon;
    QString label;
    std::function<QWidget *()> page;   // builds the chart page
};
// The pop-up menu at the window's top right (200 left of its right edge, 56
// below its top); choosing an entry pushes its page.
void showChartMenu(QWidget *from, const QList<ChartEntry> &entries);
}
