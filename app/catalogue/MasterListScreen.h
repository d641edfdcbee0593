#pragma once
#include "shell/DataItemDialog.h"

#include <QPointer>
#include <QWidget>

class CatalogueState;
class QDialog;
class ElidedLabel;
class QToolButton;
class ReorderListModel;
class ReorderListView;

// The frame of the catalogue list screens: a title bar with back, the
// screen's title, refresh and add, over the cards of the list on the
// screen background. It shows the state's long steps under "app.Processing",
// its messages in the red snack bar, and a list that could not be read.
class MasterListScreen : public QWidget
{
    Q_OBJECT
public:
    // The frame under the list: the list screens' background, or the menu's (coupons).
    enum class Frame { App, Menu };

    MasterListScreen(const QString &title, ReorderListModel *model, CatalogueState *state,
                     QWidget *parent = nullptr, Frame frame = Frame::App);

    ReorderListView *list() const { return m_list; }
    QToolButton *addButton() const { return m_add; }
    QToolButton *refreshButton() const { return m_refresh; }
    QToolButton *backButton() const { return m_back; }
    ElidedLabel *titleLabel() const { return m_title; }

    // Opens the one-field item dialog over the screen without waiting for it;
    // the callbacks run after it closed.
    DataItemDialog *openItemDialog(const QString &mode, const QString &label, int index,
                                   const QString &recordID, const QString &text,
                                   DataItemDialog::SaveCallback onSave, DataItemDialog::DeleteCallback onDelete);

signals:
    void addRequested();
    // Pull-to-refresh on a desktop: the refresh button or F5.
    void refreshRequested();
    void rowClicked(int row);

private:
    ReorderListView *m_list = nullptr;
    QToolButton *m_add = nullptr;
    QToolButton *m_refresh = nullptr;
    QToolButton *m_back = nullptr;
    ElidedLabel *m_title = nullptr;
};
