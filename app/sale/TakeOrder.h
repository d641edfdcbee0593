#pragma once
// The sale screen: product grid, cart, totals and the sale's context, laid
// out wide (products left, cart right) or narrow (one column) by the
// screen's shape, over TakeOrderState. Owns every dialog and message.

#include "TakeOrderState.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class CartDeleteBand;
class CartTableModel;
class ProductGridModel;
class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QTableView;
class QToolButton;
class QBoxLayout;
class QMenu;
class ReadAgainBar;

class TakeOrder : public QWidget
{
    Q_OBJECT
public:
    explicit TakeOrder(QWidget *parent = nullptr);
    ~TakeOrder() override;

    TakeOrderState *state() const { return m_state; }

    // Controls, for the tests and for the screens that open this one.
    QToolButton *orderButton() const { return m_orderButton; }
    QToolButton *payButton() const { return m_payButton; }
    QToolButton *menuButton() const { return m_menuButton; }
    QToolButton *cameraButton() const { return m_cameraButton; }
    QListView *productView() const { return m_productView; }
    QTableView *cartView() const { return m_cartView; }
    CartDeleteBand *deleteBand() const { return m_deleteBand; }
    QComboBox *orderTypeBox() const { return m_orderTypeBox; }
    QComboBox *productTypeBox() const { return m_productTypeBox; }
    QLineEdit *searchField() const { return m_searchField; }
    QLineEdit *barcodeField() const { return m_barcodeField; }
    QLabel *footerAmount(int row) const { return m_footerAmounts[row]; }
    QLabel *footerLabel(int row) const { return m_footerLabels[row]; }
    QWidget *footer() const { return m_footer; }
    QToolButton *tableButton() const { return m_tableButton; }
    QToolButton *personBadge() const { return m_personBadge; }
    QToolButton *cartBadge() const { return m_cartBadge; }
    QToolButton *customerButton() const { return m_customerButton; }
    QLabel *customerText() const { return m_customerText; }
    QFrame *hintBanner() const { return m_hint; }
    // What could not be read, with "Read again"; hidden while all was read.
    ReadAgainBar *readAgainBar() const { return m_readAgainBar; }
    bool isWideLayout() const { return m_wide; }
    // The option menu as built now (its entries follow mode and switches).
    QMenu *buildOptionMenu();

    // Taps, as the controls do them.
    void tapProduct(int row);
    void tapCartLine(int row);
    // Takes the row off the list at once and deletes its line; the cart's
    // own gestures reach it through the delete band.
    void deleteCartLine(int row);
    QCoro::Task<void> doSaveOrder();
    QCoro::Task<void> doPay();
    QCoro::Task<void> showOrderTableDialog();
    void showPersonCountDialog();
    void showCustomerDialog();
    void optionMenuClick(const QString &value);
    QCoro::Task<void> doGetBarCode(QString code);
    QCoro::Task<void> goBack();

signals:
    // Pay with the amount due: the payment dialog takes it from here.
    void payRequested(const QString &amountDue);
    // The screen wants to close (back).
    void closeRequested();

protected:
    // Opens the payment dialog for the counter sale. Without one connected to
    // payRequested the user is told that payment is not available here.
    virtual QCoro::Task<void> openPayment(QString amountDue);
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTitleRow();
    void buildHint();
    void buildTitleBar();
    void buildCustomerBar();
    void buildCart();
    void buildFooter();
    void buildProducts();
    void buildBarcodeRow();
    // A product tile's menu: add to or remove from the favourites.
    QMenu *favouritesMenu(int row);
    void applyLayout(bool wide);
    void fitTitleBar();
    void refreshTitle();
    void refreshContext();
    void refreshCart();
    void refreshTotals();
    void refreshProducts();
    void refreshView();
    void updateTileSize();
    void setBlocked(bool blocked);
    void flyToCart(const QString &tileKey, bool animate);
    QCoro::Task<void> runOrderSave();
    QCoro::Task<void> showZoneDialog();
    QCoro::Task<void> showDefaultTableDialog();
    QCoro::Task<void> scanBarcode();
    void showProductDialog(int row);

    TakeOrderState *m_state;
    class CounterSalePay *m_pay = nullptr;
    CartTableModel *m_cartModel;
    ProductGridModel *m_productModel;
    bool m_wide = true;
    bool m_orderBusy = false;
    bool m_payBusy = false;
    QPointer<QDialog> m_progress;

    QWidget *m_titleRow = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_backButton = nullptr;
    QToolButton *m_orderButton = nullptr;
    QToolButton *m_payButton = nullptr;
    QToolButton *m_cameraButton = nullptr;
    QToolButton *m_menuButton = nullptr;
    QFrame *m_hint = nullptr;
    ReadAgainBar *m_readAgainBar = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_titleBar = nullptr;
    QBoxLayout *m_titleBarLayout = nullptr;
    QWidget *m_titleGroup = nullptr;
    QComboBox *m_orderTypeBox = nullptr;
    QToolButton *m_tableButton = nullptr;
    QLabel *m_tableName = nullptr;
    QToolButton *m_personBadge = nullptr;
    QToolButton *m_cartBadge = nullptr;
    QWidget *m_customerBar = nullptr;
    QToolButton *m_customerButton = nullptr;
    QLabel *m_customerText = nullptr;
    QLabel *m_zoneText = nullptr;
    QTableView *m_cartView = nullptr;
    CartDeleteBand *m_deleteBand = nullptr;
    QWidget *m_footer = nullptr;
    QLabel *m_footerLabels[4] = {};
    QLabel *m_footerAmounts[4] = {};
    QWidget *m_productBar = nullptr;
    QComboBox *m_productTypeBox = nullptr;
    QLineEdit *m_searchField = nullptr;
    QToolButton *m_searchButton = nullptr;
    QToolButton *m_closeSearchButton = nullptr;
    QListView *m_productView = nullptr;
    QWidget *m_barcodeRow = nullptr;
    QLineEdit *m_barcodeField = nullptr;
};
