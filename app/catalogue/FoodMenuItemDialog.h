#pragma once
// The product editor: detail, switches, prices, option group, choice rows
// and picture of one product, saved or deleted from its title bar.

#include "FoodMenuItemDialogState.h"

#include <QDialog>
#include <QPointer>

#include <functional>

#include <qcoro/qcorotask.h>

class DepartmentEditTitle;
class ProductChoiceModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class QVBoxLayout;
class QWidget;

class FoodMenuItemDialog : public QDialog
{
    Q_OBJECT
public:
    FoodMenuItemDialog(int index, QString mode, QList<ProductModel> products, FoodMenuItemDialogState::CallBack callBack,
                       QString productTypeDesc, QString searchText, QString defaultProductTypeID,
                       QList<myAPI::Product> productList, QWidget *parent = nullptr);

    FoodMenuItemDialogState *state() const { return m_state; }
    // Picture bytes re-encoded as a JPEG of quality 90; "" when they are no picture.
    static QByteArray jpegOf(const QByteArray &bytes);
    DepartmentEditTitle *titleBar() const { return m_title; }

    // The title bar's actions (public for tests and automation).
    QCoro::Task<> saveDialog();
    QCoro::Task<> actionDelete();
    QCoro::Task<> doGetImage();
    QCoro::Task<> doPickFromFile();
    QCoro::Task<> doIosGetImage();
    QCoro::Task<> doPickFromCamera();
    QCoro::Task<> doPickFromGoogleSearch();
    QCoro::Task<> doEditChoiceGroup();
    void doEditChoiceItem(int position);

    // Two columns on screens wider than 720 pixels.
    bool twoColumns() const { return m_twoColumns; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QWidget *section(const QString &caption, QWidget *body, QWidget *headerExtra = nullptr);
    QWidget *viewProductDetail();
    QWidget *viewSinglePrice();
    QWidget *viewOption();
    QWidget *viewChoice();
    QWidget *viewPicture();
    void bindState();
    void fillForm();
    void syncInputs();
    void refreshChoice();
    void refreshOptionRows();
    void refreshPicture();
    void arrange();
    void updateSaveEnabled();
    QCoro::Task<QString> pickImageFile(QString caption);
    // Asks `question`; on Yes runs `action`, which answers the call-back's mode
    // when it succeeded ("" keeps the editor open).
    QCoro::Task<> confirmThen(QString question, std::function<QCoro::Task<QString>()> action);

    FoodMenuItemDialogState *m_state = nullptr;
    DepartmentEditTitle *m_title = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_col1 = nullptr;
    QVBoxLayout *m_col2 = nullptr;
    QWidget *m_col2Widget = nullptr;
    QWidget *m_detail = nullptr, *m_choice = nullptr, *m_price = nullptr, *m_option = nullptr, *m_picture = nullptr;
    bool m_twoColumns = false;

    QLineEdit *m_name = nullptr, *m_priceInput = nullptr, *m_cost = nullptr, *m_code = nullptr, *m_barCode = nullptr;
    QComboBox *m_type = nullptr;
    QCheckBox *m_inventory = nullptr, *m_discount = nullptr, *m_qr = nullptr, *m_rank = nullptr, *m_buffet = nullptr;
    QComboBox *m_optionBox = nullptr;
    QVBoxLayout *m_optionRows = nullptr;
    QLabel *m_choiceTitle = nullptr;
    QCheckBox *m_choiceSwitch = nullptr;
    QToolButton *m_choiceSetting = nullptr;
    QTableView *m_choiceTable = nullptr;
    ProductChoiceModel *m_choiceModel = nullptr;
    QToolButton *m_pictureView = nullptr;

    QPointer<QDialog> m_progress;
    bool m_busy = false;   // a save or delete question or sequence is running
};
