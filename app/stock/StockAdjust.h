#pragma once
// The stock adjustment: scan or type barcodes, or pick products, into this
// terminal's lines on the service; correct quantities; post the lines as one
// stock document of the chosen type, or throw them away.

#include <QAbstractListModel>
#include <QWidget>

#include <qcorotask.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QToolButton;
class StockAdjustState;
class StockTitleBar;

// The adjustment lines as the list shows them.
class StockTempLineModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit StockTempLineModel(StockAdjustState *state, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void reset();

private:
    StockAdjustState *m_state;
};

class StockAdjust : public QWidget
{
    Q_OBJECT
public:
    explicit StockAdjust(QWidget *parent = nullptr);

    StockAdjustState *state() const { return m_state; }
    QLineEdit *barcodeField() const { return m_barcode; }
    QComboBox *typeBox() const { return m_type; }
    QLineEdit *referenceField() const { return m_reference; }
    QListView *lineList() const { return m_list; }
    QLabel *lineCountLabel() const { return m_count; }
    StockTitleBar *titleBar() const { return m_title; }
    QToolButton *saveButton() const { return m_save; }
    QToolButton *deleteButton() const { return m_delete; }

    // The title bar's actions, after their questions.
    QCoro::Task<> doSaveData();
    QCoro::Task<> doDelete();
    void editLine(int row);
    void editReference();
    QCoro::Task<> pickProduct();
    QCoro::Task<> scanWithCamera();

protected:
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> submitBarcode();
    void showLines();
    void showEditable();
    void focusBarcode(int afterMs);
    void showPosted(const QString &docNo);

    StockAdjustState *m_state;
    StockTempLineModel *m_model;
    StockTitleBar *m_title = nullptr;
    QToolButton *m_save = nullptr;
    QToolButton *m_delete = nullptr;
    QComboBox *m_type = nullptr;
    QLineEdit *m_reference = nullptr;
    QStackedWidget *m_linesArea = nullptr;
    QListView *m_list = nullptr;
    QLineEdit *m_barcode = nullptr;
    QLabel *m_count = nullptr;
    QList<QToolButton *> m_scanTools;  // camera and product search
    bool m_asking = false;
};
