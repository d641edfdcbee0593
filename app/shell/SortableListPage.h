#pragma once
// The page of a master list: a title bar with back, the title, refresh and
// add, over the cards of the list (with drag handles where the list keeps an
// order) on the screen background. "+" and a tap open the one-field item
// dialog unless the page opens its own editor. It shows the list state's
// long steps under "app.Processing" (the list cannot be touched meanwhile),
// its messages in the red snack bar, and a list that could not be read in a
// bar above the list that stays until a read again answers.

#include "shell/ProgressDialogs.h"
#include "shell/ReadAgainBinding.h"
#include "shell/ReorderListView.h"
#include "shell/SnackBar.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class DataItemDialog;
class ElidedLabel;
class QToolButton;
class ReorderListModel;

class SortableListPage : public QWidget
{
    Q_OBJECT
public:
    // The frame under the list: the list screens' background, or the menu's (coupons).
    enum class Frame { App, Menu };

    explicit SortableListPage(const QString &title, QWidget *parent = nullptr, Frame frame = Frame::App);

    ReorderListView *list() const { return m_list; }
    QToolButton *addButton() const { return m_add; }
    QToolButton *refreshButton() const { return m_refresh; }
    QToolButton *backButton() const { return m_back; }
    ElidedLabel *titleLabel() const { return m_title; }
    ReadAgainBar *readAgainBar() const { return m_readAgain; }

    // Opens the item dialog for a row, or for a new row with -1; a save the
    // service did not store opens it again with what was typed.
    DataItemDialog *openItemDialog(int index);

signals:
    void addRequested();
    // Pull-to-refresh on a desktop: the refresh button or F5.
    void refreshRequested();
    void rowClicked(int row);

protected:
    // Shows the list of the page's state (a SortableListState), binds the page
    // to it and reads it; called once, from the page's constructor.
    // A template so that the widgets here do not link the service client.
    template <class State>
    void attach(State *state);

    // "+" and a tap on a card; the item dialog unless the page has its own editor.
    virtual void addRow() { openItemDialog(-1); }
    virtual void editRow(int row) { openItemDialog(row); }

private:
    void showList(ReorderListModel *model);
    DataItemDialog *openDialog(int index, const QString &recordID, const QString &text);
    QCoro::Task<> saveFromDialog(QString mode, QString recordID, int index, QString text);
    template <class State>
    static QCoro::Task<bool> saveThrough(QPointer<State> state, QString mode, QString recordID, int index,
                                         QString text);

    ReorderListView *m_list = nullptr;
    QToolButton *m_add = nullptr;
    QToolButton *m_refresh = nullptr;
    QToolButton *m_back = nullptr;
    ElidedLabel *m_title = nullptr;
    QWidget *m_body = nullptr;
    ReadAgainBar *m_readAgain = nullptr;
    QPointer<QDialog> m_wait;

    // What the item dialog needs of the state.
    const char *m_fieldLabel = "";
    std::function<QCoro::Task<bool>(QString, QString, int, QString)> m_save;
    std::function<void(QString, QString)> m_delete;
    std::function<bool()> m_busy;
};

template <class State>
QCoro::Task<bool> SortableListPage::saveThrough(QPointer<State> state, QString mode, QString recordID, int index,
                                                QString text)
{
    if (!state)
        co_return false;
    co_return co_await state->saveData(mode, recordID, index, text);
}

template <class State>
void SortableListPage::attach(State *state)
{
    showList(state->model());
    QPointer<State> s(state);
    m_fieldLabel = state->fieldLabel();
    m_save = [s](QString mode, QString recordID, int index, QString text) {
        return saveThrough<State>(s, mode, recordID, index, text);
    };
    m_delete = [s](QString recordID, QString text) {
        if (s)
            s->deleteData(recordID, text);
    };
    m_busy = [s] { return s && s->busy(); };
    connect(state, &State::processing, this, [this](bool on) {
        m_list->setEnabled(!on);
        if (!on) {
            myAPI::closeProgressDialog(m_wait);
            m_wait = nullptr;
        } else if (!m_wait) {
            m_wait = myAPI::showProgressDialog(this, qtTrId("app.Processing"));
        }
    });
    const auto say = [this](const QString &text) { showSnackBar(this, text); };
    connect(state, &State::message, this, say);
    bindReadAgain(m_readAgain, state->reads());
    connect(this, &SortableListPage::refreshRequested, state, [s] {
        if (s)
            s->refresh();
    });
    state->doInitial();
}
