/*
 * Builds the product editor and connects it to FoodMenuItemDialogState, which loads, checks and
 * stores the product. The view methods create the sections and arrange() spreads them over one or
 * two columns; then bindState() makes the connections and initState() starts the load, whose
 * signals fill the form. A save that may go ahead and a delete both run through confirmThen(),
 * which asks first and closes the dialog before the call-back once the action has succeeded. The
 * picture methods each wait for a source dialog and hand its result to the state. Waiting methods
 * that go on to use the dialog check a QPointer first, since it can be destroyed meanwhile.
 */
#include "FoodMenuItemDialog.h"

#include "shell/ReadAgainBinding.h"
#include "shell/TextFormat.h"

#include "CameraCaptureDialog.h"
#include "ChoiceGroupEditDialog.h"
#include "ChoiceItemEditDialog.h"
#include "GoogleImageSearchDialog.h"
#include "ImageSourceSettings.h"
#include "ImageSourceSettingsDialog.h"
#include "ProductChoiceModel.h"

#include "shell/ProgressDialogs.h"
#include "shell/ConfirmDialog.h"
#include "shell/DepartmentEditTitle.h"
#include "shell/Icons.h"
#include "shell/SnackBar.h"
#include "shell/Utils.h"
#include "shell/DialogResult.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace {

const QColor kAccent = QColor::fromRgba(0xFF9B4F5C);

// The part of the id after the dot becomes the object name: "app.ProductName" gives "ProductName".
QLineEdit *input(const char *labelId, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setAccessibleName(qtTrId(labelId));
    e->setObjectName(QString::fromLatin1(labelId).section(QLatin1Char('.'), 1));
    return e;
}

// Adding the field to this layout moves it under the new wrapper widget, so the parent it was
// created with is just a temporary one. The buddy links the caption to the field for keyboard and
// accessibility use.
QWidget *labelled(const char *labelId, QWidget *field)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    auto *label = new QLabel(qtTrId(labelId));
    label->setStyleSheet(QStringLiteral("color: #616161; font-size: 12px;"));
    label->setBuddy(field);
    l->addWidget(label);
    l->addWidget(field);
    return w;
}

// With no screen known the answer is 1280, which counts as wide and gives the two-column form.
int screenWidth(const QWidget *w)
{
    const QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().width() : 1280;
}

} // namespace

// Decodes the bytes and encodes them again as JPEG at quality 90. Bytes that Qt cannot read, or an
// image it cannot write, give an empty array, so callers must test for that.
QByteArray FoodMenuItemDialog::jpegOf(const QByteArray &bytes)
{
    QImage image;
    if (!image.loadFromData(bytes) || image.isNull())
        return {};
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 90))
        return {};
    return jpeg;
}

FoodMenuItemDialog::FoodMenuItemDialog(int index, QString mode, QList<ProductModel> products,
                                       FoodMenuItemDialogState::CallBack callBack, QString productTypeDesc,
                                       QString searchText, QString defaultProductTypeID, QList<myAPI::Product> productList,
                                       QWidget *parent)
    : QDialog(parent)
    , m_state(new FoodMenuItemDialogState(index, mode, std::move(products), std::move(callBack),
                                          std::move(productTypeDesc), std::move(searchText),
                                          std::move(defaultProductTypeID), std::move(productList), this))
{
    setObjectName(QStringLiteral("FoodMenuItemDialog"));
    // The state gets the encoder as a plain function and so needs no knowledge of this widget
    // class. It is set before initState() so that it is in place when loading starts.
    m_state->setJpegEncoder(&FoodMenuItemDialog::jpegOf);
    setModal(true);
    setAccessibleName(qtTrId(mode == QLatin1String("Edit") ? "app.Edit" : "app.Add"));
    setStyleSheet(QStringLiteral("#FoodMenuItemDialog { background: #F5F5F5; }"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The returned tasks are dropped on purpose: a QCoro task starts at once and runs on without
    // its handle. The busy flag in confirmThen(), not the caller, keeps two from overlapping.
    m_title = new DepartmentEditTitle([this] { saveDialog(); }, [this] { actionDelete(); }, mode, this);
    outer->addWidget(m_title);
    // Lists not read: said under the title, with Read again; the form stays.
    outer->addWidget(bindReadAgain(m_state->reads(), this));

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body = new QWidget;
    auto *columns = new QHBoxLayout(m_body);
    columns->setContentsMargins(8, 8, 8, 8);
    columns->setSpacing(8);
    auto *col1Widget = new QWidget;
    m_col1 = new QVBoxLayout(col1Widget);
    m_col1->setContentsMargins(0, 0, 0, 0);
    m_col2Widget = new QWidget;
    m_col2 = new QVBoxLayout(m_col2Widget);
    m_col2->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(col1Widget, 0, Qt::AlignTop);
    columns->addWidget(m_col2Widget, 0, Qt::AlignTop);
    columns->addStretch();
    scroll->setWidget(m_body);
    outer->addWidget(scroll, 1);

    // All sections must exist before arrange() and bindState(), which use their widgets. The
    // option and picture sections are not added to a column here because arrange() chooses their
    // place.
    m_detail = viewProductDetail();
    m_choice = viewChoice();
    m_price = viewSinglePrice();
    m_option = viewOption();
    m_picture = viewPicture();
    m_col1->addWidget(m_detail);
    m_col1->addWidget(m_choice);
    m_col1->addWidget(m_price);
    m_col1->addStretch();
    // Each column ends in a stretch, and arrange() counts on it: it inserts its sections just
    // before the last item.
    m_col2->addStretch();

    const int screenW = screenWidth(this);
    const bool wide = screenW > 720;
    // Two columns of 340 fill the 720 pixels with their margins and the scroll bar.
    col1Widget->setFixedWidth(wide ? 340 : (screenW > 360 ? 330 : 310));
    m_col2Widget->setFixedWidth(340);
    setMaximumWidth(wide ? 720 : 360);
    resize(wide ? 720 : 360, 700);
    arrange();

    // Connected first, so that whatever initState() emits straight away reaches the form. Save is
    // then set once by hand, in case no signal has done so yet.
    bindState();
    m_state->initState();
    updateSaveEnabled();
}

// Wraps a body in a white card with a coloured header. headerExtra may be null; otherwise it sits
// at the right of the caption, which takes the remaining width.
QWidget *FoodMenuItemDialog::section(const QString &caption, QWidget *body, QWidget *headerExtra)
{
    auto *card = new QWidget;
    card->setAttribute(Qt::WA_StyledBackground);
    card->setObjectName(QStringLiteral("section"));
    card->setStyleSheet(QStringLiteral("#section { background: white; border-radius: 6px; }"));
    auto *l = new QVBoxLayout(card);
    l->setContentsMargins(0, 0, 0, 6);
    l->setSpacing(6);
    auto *header = new QWidget;
    header->setAttribute(Qt::WA_StyledBackground);
    header->setObjectName(QStringLiteral("sectionHeader"));
    header->setStyleSheet(QStringLiteral("#sectionHeader { background: #F3E5E8; border-top-left-radius: 6px;"
                                         " border-top-right-radius: 6px; }"));
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(10, 4, 6, 4);
    auto *title = new QLabel(caption);
    title->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: 600;").arg(kAccent.name()));
    hl->addWidget(title, 1);
    if (headerExtra)
        hl->addWidget(headerExtra);
    l->addWidget(header);
    auto *inner = new QWidget;
    auto *il = new QVBoxLayout(inner);
    il->setContentsMargins(10, 0, 10, 0);
    il->addWidget(body);
    l->addWidget(inner);
    // Stored so that a caller can change the caption later: viewChoice() fetches the label from
    // here, because its title depends on the record.
    card->setProperty("captionLabel", QVariant::fromValue<QObject *>(title));
    return card;
}

QWidget *FoodMenuItemDialog::viewProductDetail()
{
    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    l->setContentsMargins(0, 0, 0, 0);
    m_name = input(QT_TRID_NOOP("app.ProductName"), body);
    l->addWidget(labelled(QT_TRID_NOOP("app.ProductName"), m_name));
    m_type = new QComboBox(body);
    m_type->setObjectName(QStringLiteral("ProductType"));
    m_type->setAccessibleName(qtTrId("app.ProductType"));
    l->addWidget(labelled(QT_TRID_NOOP("app.ProductType"), m_type));
    // Takes the member pointer by reference, so a single call creates the box and fills the member
    // that bindState() and fillForm() use.
    const auto box = [&](const char *id, QCheckBox *&out) {
        out = new QCheckBox(qtTrId(id), body);
        out->setObjectName(QString::fromLatin1(id).section(QLatin1Char('.'), 1));
        out->setAccessibleName(qtTrId(id));
        out->setMinimumHeight(35);
        l->addWidget(out);
    };
    box(QT_TRID_NOOP("app.Inventory"), m_inventory);
    box(QT_TRID_NOOP("app.DiscountAble"), m_discount);
    box(QT_TRID_NOOP("app.OrderWithQrCode"), m_qr);
    box(QT_TRID_NOOP("app.RankSalesItems"), m_rank);
    box(QT_TRID_NOOP("app.Buffet"), m_buffet);
    return section(qtTrId("app.ProductDetail"), body);
}

// These inputs form one card kept in m_price, which refreshChoice() hides as a whole when the
// product is sold by choices.
QWidget *FoodMenuItemDialog::viewSinglePrice()
{
    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    l->setContentsMargins(0, 0, 0, 0);
    m_priceInput = input(QT_TRID_NOOP("app.RetailPrice"), body);
    m_priceInput->setPlaceholderText(QStringLiteral("0"));
    m_cost = input(QT_TRID_NOOP("app.CostPrice"), body);
    m_cost->setPlaceholderText(QStringLiteral("0"));
    m_code = input(QT_TRID_NOOP("app.ProductCode"), body);
    // The code is shown but not typed: it comes from the state through fillForm() and
    // productCodeChanged, and syncInputs() leaves it out.
    m_code->setEnabled(false);
    m_barCode = input(QT_TRID_NOOP("app.BarCode"), body);
    l->addWidget(labelled(QT_TRID_NOOP("app.RetailPrice"), m_priceInput));
    l->addWidget(labelled(QT_TRID_NOOP("app.CostPrice"), m_cost));
    l->addWidget(labelled(QT_TRID_NOOP("app.ProductCode"), m_code));
    l->addWidget(labelled(QT_TRID_NOOP("app.BarCode"), m_barCode));
    return section(qtTrId("app.Price"), body);
}

QWidget *FoodMenuItemDialog::viewOption()
{
    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    l->setContentsMargins(0, 0, 0, 0);
    m_optionBox = new QComboBox(body);
    m_optionBox->setObjectName(QStringLiteral("Option"));
    m_optionBox->setAccessibleName(qtTrId("app.Option"));
    l->addWidget(m_optionBox);
    // The rows get a container of their own, so refreshOptionRows() can empty that layout without
    // touching the combo box above.
    auto *rows = new QWidget(body);
    m_optionRows = new QVBoxLayout(rows);
    m_optionRows->setContentsMargins(0, 0, 0, 0);
    m_optionRows->setSpacing(0);
    l->addWidget(rows);
    return section(qtTrId("app.Option"), body);
}

QWidget *FoodMenuItemDialog::viewChoice()
{
    auto *extra = new QWidget;
    auto *el = new QHBoxLayout(extra);
    el->setContentsMargins(0, 0, 0, 0);
    m_choiceSetting = new QToolButton(extra);
    m_choiceSetting->setObjectName(QStringLiteral("choiceSetting"));
    m_choiceSetting->setText(qtTrId("app.Setting"));
    m_choiceSetting->setAccessibleName(qtTrId("app.Setting"));
    m_choiceSetting->setIcon(Icons::icon(QStringLiteral("tune"), Qt::white, 16));
    m_choiceSetting->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_choiceSetting->setStyleSheet(QStringLiteral("QToolButton { color: white; background: %1; font-size: 11px;"
                                                  " border-radius: 4px; padding: 3px 6px; }").arg(kAccent.name()));
    m_choiceSwitch = new QCheckBox(extra);
    m_choiceSwitch->setObjectName(QStringLiteral("choiceSwitch"));
    m_choiceSwitch->setAccessibleName(qtTrId("app.Choice"));
    el->addWidget(m_choiceSetting);
    el->addWidget(m_choiceSwitch);

    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    l->setContentsMargins(0, 0, 0, 0);
    m_choiceModel = new ProductChoiceModel(this);
    m_choiceTable = new QTableView(body);
    m_choiceTable->setObjectName(QStringLiteral("choiceTable"));
    m_choiceTable->setAccessibleName(qtTrId("app.Choice"));
    m_choiceTable->setModel(m_choiceModel);
    m_choiceTable->verticalHeader()->hide();
    // Fixed row heights, and below a stretching first column beside two of 80 pixels, keep the
    // table steady when its rows are replaced.
    m_choiceTable->verticalHeader()->setDefaultSectionSize(35);
    m_choiceTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_choiceTable->horizontalHeader()->resizeSection(1, 80);
    m_choiceTable->horizontalHeader()->resizeSection(2, 80);
    m_choiceTable->horizontalHeader()->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_choiceTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_choiceTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_choiceTable->setShowGrid(false);
    const int screenH = screen() ? screen()->availableGeometry().height() : 800;
    // The table leaves 400 pixels of the screen for the rest of the form but keeps at least 300: a
    // height of 1040 gives 640, one of 600 gives 300.
    m_choiceTable->setFixedHeight(std::max(300, screenH - 400));
    l->addWidget(m_choiceTable);

    // The caption starts empty; refreshChoice() writes it from the record's choice levels.
    QWidget *card = section(QString(), body, extra);
    m_choiceTitle = qobject_cast<QLabel *>(card->property("captionLabel").value<QObject *>());
    return card;
}

QWidget *FoodMenuItemDialog::viewPicture()
{
    auto *extra = new QWidget;
    auto *el = new QHBoxLayout(extra);
    el->setContentsMargins(0, 0, 0, 0);
    // Returns the button so that the caller can name and connect it; the lambda itself already
    // adds it to the header row.
    const auto button = [&](const QString &icon, const char *tip) {
        auto *b = new QToolButton(extra);
        b->setIcon(Icons::icon(icon, kAccent, 24));
        b->setToolTip(qtTrId(tip));
        b->setAccessibleName(qtTrId(tip));
        b->setAutoRaise(true);
        el->addWidget(b);
        return b;
    };
    QToolButton *pick = button(QStringLiteral("image"), QT_TRID_NOOP("app.Picture"));
    pick->setObjectName(QStringLiteral("pictureButton"));
    QToolButton *settings = button(QStringLiteral("settings"), QT_TRID_NOOP("app.ImageSourceSettings"));
    settings->setObjectName(QStringLiteral("imageSourceSettings"));
    connect(pick, &QToolButton::clicked, this, [this] { doGetImage(); });
    connect(settings, &QToolButton::clicked, this, [this] {
        // Nothing is read back from this dialog, because doGetImage() loads the enabled sources
        // afresh at each tap.
        auto *d = new ImageSourceSettingsDialog(this);
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->open();
    });

    auto *body = new QWidget;
    auto *l = new QVBoxLayout(body);
    l->setContentsMargins(0, 0, 0, 0);
    m_pictureView = new QToolButton(body);
    m_pictureView->setObjectName(QStringLiteral("picture"));
    m_pictureView->setAccessibleName(qtTrId("app.Picture"));
    m_pictureView->setStyleSheet(QStringLiteral("QToolButton { border: 2px solid #BDBDBD; background: white; }"));
    m_pictureView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pictureView->setFixedHeight(240);
    // refreshPicture() scales to this icon size, so changing it here changes the picture shown as
    // well.
    m_pictureView->setIconSize(QSize(290, 220));
    connect(m_pictureView, &QToolButton::clicked, this, [this] { doGetImage(); });
    l->addWidget(m_pictureView);
    return section(qtTrId("app.Picture"), body, extra);
}

// Connects both directions: state signals refresh the widgets, and widget signals write into the
// state. Where a refresh could be taken for input by the user, a signal blocker or a signal sent
// for user actions alone breaks the circle.
void FoodMenuItemDialog::bindState()
{
    connect(m_state, &FoodMenuItemDialogState::formFilled, this, &FoodMenuItemDialog::fillForm);
    connect(m_state, &FoodMenuItemDialogState::productTypesChanged, this, [this] {
        // Refilling changes the current index, which is kept quiet here. Each entry carries its
        // value as item data, and the selection is found by that value, not by the label; a value
        // not in the list leaves the box without a selection.
        const QSignalBlocker b(m_type);
        m_type->clear();
        for (const catalogue::DropEntry &e : m_state->productTypeItems())
            m_type->addItem(e.label, e.value);
        m_type->setCurrentIndex(m_type->findData(m_state->productTypeDropdownValue()));
    });
    // activated is sent for a user's choice but not for setCurrentIndex(), so a refilled list does
    // not overwrite the value held by the state.
    connect(m_type, &QComboBox::activated, this, [this](int i) {
        m_state->setProductTypeDropdownValue(m_type->itemData(i).toString());
    });
    connect(m_state, &FoodMenuItemDialogState::optionsChanged, this, [this] {
        const QSignalBlocker b(m_optionBox);
        m_optionBox->clear();
        for (const catalogue::DropEntry &e : m_state->optionItems())
            m_optionBox->addItem(e.label, e.value);
        m_optionBox->setCurrentIndex(m_optionBox->findData(m_state->optionDropdownValue()));
    });
    connect(m_optionBox, &QComboBox::activated, this, [this](int i) {
        m_state->chooseOption(m_optionBox->itemData(i).toString());
    });
    connect(m_state, &FoodMenuItemDialogState::optionItemsChanged, this, &FoodMenuItemDialog::refreshOptionRows);
    // Both signals lead to the same method, since the switch and the rows together decide what the
    // choice and price sections show.
    connect(m_state, &FoodMenuItemDialogState::choicesChanged, this, &FoodMenuItemDialog::refreshChoice);
    connect(m_state, &FoodMenuItemDialogState::choiceSwitchChanged, this, &FoodMenuItemDialog::refreshChoice);
    connect(m_choiceSwitch, &QCheckBox::toggled, m_state, &FoodMenuItemDialogState::setChoiceEdit);
    connect(m_choiceSetting, &QToolButton::clicked, this, [this] { doEditChoiceGroup(); });
    // The table row is passed on as the position in the state's choice list, which refreshChoice()
    // gives to the model unchanged.
    connect(m_choiceTable, &QTableView::clicked, this, [this](const QModelIndex &i) { doEditChoiceItem(i.row()); });
    connect(m_state, &FoodMenuItemDialogState::productCodeChanged, m_code, &QLineEdit::setText);
    connect(m_state, &FoodMenuItemDialogState::pictureChanged, this, &FoodMenuItemDialog::refreshPicture);
    connect(m_state, &FoodMenuItemDialogState::loadFinished, this, &FoodMenuItemDialog::updateSaveEnabled);
    connect(m_state, &FoodMenuItemDialogState::savingChanged, this, &FoodMenuItemDialog::updateSaveEnabled);
    connect(m_state, &FoodMenuItemDialogState::snack, this, [this](const QString &m) { showSnackBar(this, m); });
    connect(m_state, &FoodMenuItemDialogState::warning, this, [this](const QString &title, const QString &m) {
        Utils::showMessageDialog(this, m, title);
    });
    connect(m_state, &FoodMenuItemDialogState::progressShown, this, [this](const QString &m) {
        // The previous progress dialog is closed first, so a new message replaces the old one
        // instead of lying on top of it.
        myAPI::closeProgressDialog(m_progress);
        m_progress = myAPI::showProgressDialog(this, m);
    });
    connect(m_state, &FoodMenuItemDialogState::progressClosed, this, [this] { myAPI::closeProgressDialog(m_progress); });

    // textChanged is sent for setText() as well as for typing, so while fillForm() runs each input
    // writes its own value back. An input touches no field but its own, so fields not yet shown
    // are not overwritten.
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &t) { m_state->nameController = t; });
    connect(m_priceInput, &QLineEdit::textChanged, this, [this](const QString &t) { m_state->priceController = t; });
    connect(m_cost, &QLineEdit::textChanged, this, [this](const QString &t) { m_state->costController = t; });
    connect(m_barCode, &QLineEdit::textChanged, this, [this](const QString &t) { m_state->barCodeController = t; });
    connect(m_inventory, &QCheckBox::toggled, this, [this](bool on) { m_state->swtInventory = on; });
    connect(m_discount, &QCheckBox::toggled, this, [this](bool on) { m_state->swtDiscountAble = on; });
    connect(m_qr, &QCheckBox::toggled, this, [this](bool on) { m_state->swtOrderWithQrCode = on; });
    connect(m_rank, &QCheckBox::toggled, this, [this](bool on) { m_state->swtRank = on; });
    connect(m_buffet, &QCheckBox::toggled, this, [this](bool on) { m_state->swtBuffet = on; });
}

// Copies the state into the widgets when it reports the form filled, replacing what the inputs
// held. The type and option boxes are missing here because their own signals refill them.
void FoodMenuItemDialog::fillForm()
{
    m_name->setText(m_state->nameController);
    m_priceInput->setText(m_state->priceController);
    m_cost->setText(m_state->costController);
    m_code->setText(m_state->productCode());
    m_barCode->setText(m_state->barCodeController);
    m_inventory->setChecked(m_state->swtInventory);
    m_discount->setChecked(m_state->swtDiscountAble);
    m_qr->setChecked(m_state->swtOrderWithQrCode);
    m_rank->setChecked(m_state->swtRank);
    m_buffet->setChecked(m_state->swtBuffet);
    // The choice and picture sections are drawn from the state directly, so the form is complete
    // without waiting for their signals.
    refreshChoice();
    refreshPicture();
}

// Takes the four text inputs over once more before a step that relies on them, namely a confirmed
// action or the choice editor. The check boxes are not needed here because their toggled handlers
// store each change.
void FoodMenuItemDialog::syncInputs()
{
    m_state->nameController = m_name->text();
    m_state->priceController = m_priceInput->text();
    m_state->costController = m_cost->text();
    m_state->barCodeController = m_barCode->text();
}

// Shows either the choice table with its settings button or the price section, according to the
// switch held in the state. The switch is set from the state and not read, so a change the state
// turned down is also shown correctly.
void FoodMenuItemDialog::refreshChoice()
{
    const ProductModel &r = m_state->record();
    m_choiceTitle->setText(TextFormat::getChoiceTitle(r.choiceLevel1, r.choiceLevel2, r.choiceLevel3));
    const bool on = m_state->swtChoiceEdit();
    {
        // Without the blocker setChecked() would send toggled, which calls setChoiceEdit() in the
        // middle of a refresh.
        const QSignalBlocker b(m_choiceSwitch);
        m_choiceSwitch->setChecked(on);
    }
    m_choiceSetting->setVisible(on);
    m_choiceTable->setVisible(on);
    m_price->setVisible(!on);
    m_choiceModel->setRows(m_state->productChoice());
}

void FoodMenuItemDialog::refreshOptionRows()
{
    // takeAt() hands over the layout item but not its widget's lifetime, so both are deleted. The
    // loop ends when takeAt(0) returns null for an empty layout.
    while (QLayoutItem *item = m_optionRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int i = 0;
    for (const OptionItemModel &o : m_state->optionItemList()) {
        auto *row = new QWidget;
        row->setAttribute(Qt::WA_StyledBackground);
        row->setFixedHeight(35);
        // The counter goes up inside the test, so the first row is white, the second grey, and so
        // on.
        row->setStyleSheet(i++ % 2 ? QStringLiteral("background: #EEEEEE;") : QStringLiteral("background: white;"));
        auto *rl = new QHBoxLayout(row);
        rl->setContentsMargins(6, 0, 6, 0);
        rl->addWidget(new QLabel(o.description), 1);
        rl->addWidget(new QLabel(QStringLiteral("+") + o.charge));
        m_optionRows->addWidget(row);
    }
}

void FoodMenuItemDialog::refreshPicture()
{
    QPixmap pix;
    if (m_state->hasImageBytes())
        pix.loadFromData(m_state->imageBytes());
    // Covers both cases: no picture set, and bytes that could not be decoded, since either leaves
    // the pixmap null.
    if (pix.isNull())
        pix.load(QStringLiteral(":/assets/images/ic_food_gallery.png"));
    const QSize box = m_pictureView->iconSize();
    // The proportions are kept within 290 x 220: a picture of 1000 x 1000 is shown as 220 x 220.
    m_pictureView->setIcon(QIcon(pix.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Places the option and picture sections in the second column on a wide screen, otherwise under
// the price section. The screen's width decides, not the dialog's, by the same limit of 720 the
// constructor uses.
void FoodMenuItemDialog::arrange()
{
    const bool two = screenWidth(this) > 720;
    m_twoColumns = two;
    QVBoxLayout *target = two ? m_col2 : m_col1;
    for (QWidget *w : {m_option, m_picture}) {
        // A section that already sits in a layout is taken out first, so that it is not listed in
        // two layouts. On the first call the sections have no parent and this is skipped.
        if (QLayout *l = w->parentWidget() ? w->parentWidget()->layout() : nullptr)
            l->removeWidget(w);
        // count() - 1 is the place just before the stretch. In the empty second column the option
        // section goes to 0 and the picture to 1, so their order is kept.
        target->insertWidget(target->count() - 1, w);
    }
    m_col2Widget->setVisible(two);
}

void FoodMenuItemDialog::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
}

void FoodMenuItemDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Against the right-hand edge of the window, centred vertically.
    if (QWidget *w = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect g = w->geometry();
        // A window smaller than the dialog sets the limit, so the dialog does not reach beyond it.
        const int width = std::min(this->width(), g.width());
        const int height = std::min(this->height(), g.height());
        // right() is the last pixel inside, hence the + 1: a window at x 0 and 1280 wide has
        // right() 1279, and a dialog of 720 starts at 560 and ends flush with the edge.
        setGeometry(g.right() - width + 1, g.top() + (g.height() - height) / 2, width, height);
    }
}

// Must run after each change of the load state, the saving state or m_busy. The null checks allow
// for a title bar without the button asked for.
void FoodMenuItemDialog::updateSaveEnabled()
{
    if (QToolButton *save = m_title->button(QStringLiteral("app.Save")))
        // On once the first reads are done: a tap with a list not read is told why it does not save.
        save->setEnabled(m_state->loadState() != FoodMenuItemDialogState::LoadState::Loading
                         && !m_state->isSaving() && !m_busy);
    // Delete does not wait for the lists to be read, unlike Save.
    if (QToolButton *del = m_title->button(QStringLiteral("app.Delete")))
        del->setEnabled(!m_state->isSaving() && !m_busy);
}

QCoro::Task<> FoodMenuItemDialog::saveDialog()
{
    if (!m_state->canSave()) {
        // Refused with its reason (a list not read), the form as typed.
        if (!m_busy && m_state->loadState() == FoodMenuItemDialogState::LoadState::Failed)
            co_await m_state->saveDialog();
        co_return;
    }
    // The action answers with the mode for the call-back; an empty string means nothing was stored
    // and keeps the dialog open.
    co_await confirmThen(qtTrId("app.DoConfirm"), [this]() -> QCoro::Task<QString> {
        const auto outcome = co_await m_state->saveDialog();
        co_return outcome == FoodMenuItemDialogState::SaveOutcome::Saved ? m_state->mode() : QString();
    });
}

QCoro::Task<> FoodMenuItemDialog::actionDelete()
{
    co_await confirmThen(qtTrId("app.WarningDeleteData"), [this]() -> QCoro::Task<QString> {
        const bool done = co_await m_state->deleteDialog();
        // The call-back is told "Delete" here, whatever mode the dialog was opened in.
        co_return done ? QStringLiteral("Delete") : QString();
    });
}

// Common path for save and delete: ask, run the action, then close and report. The action is taken
// by value so that the function object lives in this coroutine's frame while the coroutine it
// started is still running.
QCoro::Task<> FoodMenuItemDialog::confirmThen(QString question, std::function<QCoro::Task<QString>()> action)
{
    if (m_busy)
        co_return;   // one question and one sequence at a time, however quick the taps
    m_busy = true;
    // Greys out both title buttons while the question is open and the action runs.
    updateSaveEnabled();
    QPointer<FoodMenuItemDialog> self(this);
    const bool yes = co_await ConfirmDialog::ask(this, qtTrId("app.Warning"), question);
    if (!self)
        co_return;
    QString mode;
    if (yes) {
        // Done after the answer and just before the action, so the request is built from the text
        // now in the inputs.
        syncInputs();
        mode = co_await action();
        if (!self)
            co_return;
    }
    // Reset on each path that finds the dialog still alive, a "no" included; otherwise the buttons
    // would stay disabled for good.
    m_busy = false;
    updateSaveEnabled();
    if (mode.isEmpty())
        co_return;   // the form keeps what was typed for another try
    // With WA_DeleteOnClose set, close() only schedules the deletion, so m_state still exists for
    // the line below. No co_await may come between the two.
    close();   // the call-back runs after the editor has closed
    m_state->callBack(mode);
}

QCoro::Task<> FoodMenuItemDialog::doGetImage()
{
    QPointer<FoodMenuItemDialog> self(this);
    const ImageSourceFlags flags = imageSources::load();
    // A single enabled source starts at once, without a menu of one entry. With gallery, camera
    // and files all off, the last branch takes the image search.
    if (flags.enabledCount() == 1) {
        if (flags.gallery)
            co_await doIosGetImage();
        else if (flags.camera)
            co_await doPickFromCamera();
        else if (flags.files)
            co_await doPickFromFile();
        else
            co_await doPickFromGoogleSearch();
        co_return;
    }
    auto *sheet = new QMenu(this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setObjectName(QStringLiteral("imageSourceSheet"));
    sheet->setAccessibleName(qtTrId("app.SelectImageSource"));
    QAction *title = sheet->addAction(qtTrId("app.SelectImageSource"));
    // A disabled entry serves as the menu's heading and cannot be chosen.
    title->setEnabled(false);
    sheet->addSeparator();
    // start is a pointer to one of the picking methods. Its task is dropped when the entry is
    // chosen, and the method runs on after the menu has closed and deleted itself.
    const auto entry = [&](const QString &icon, const QString &text, auto start) {
        QAction *a = sheet->addAction(Icons::icon(icon, kAccent), text);
        connect(a, &QAction::triggered, this, [this, start] { (this->*start)(); });
    };
    if (flags.gallery)
        entry(QStringLiteral("photo_library"), qtTrId("app.FromGallery"), &FoodMenuItemDialog::doIosGetImage);
    if (flags.camera)
        entry(QStringLiteral("camera"), qtTrId("app.FromCamera"), &FoodMenuItemDialog::doPickFromCamera);
    if (flags.files)
        entry(QStringLiteral("folder"), qtTrId("app.FromFiles") + QStringLiteral(" - ") + qtTrId("app.FromFilesSubtitle"),
              &FoodMenuItemDialog::doPickFromFile);
    if (flags.google)
        entry(QStringLiteral("image_search"), qtTrId("app.SearchFromGoogle") + QStringLiteral(" - Google Images"),
              &FoodMenuItemDialog::doPickFromGoogleSearch);
    // The size is needed before the menu is shown: in a dialog of 720 x 700 a menu of 300 x 200
    // goes to (210, 500), centred along the lower edge.
    const QSize hint = sheet->sizeHint();
    sheet->popup(mapToGlobal(QPoint((width() - hint.width()) / 2, height() - hint.height())));
}

// Lets the user choose one existing file and returns its path. A dialog without a result and an
// empty selection both give an empty string, which the two callers treat as nothing chosen.
QCoro::Task<QString> FoodMenuItemDialog::pickImageFile(QString caption)
{
    auto *dialog = new QFileDialog(this, caption);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // The suffixes are listed in lower and upper case because matching can depend on case,
    // according to the platform.
    dialog->setNameFilter(qtTrId("app.Picture")
                          + QStringLiteral(" (*.jpg *.jpeg *.png *.heic *.heif *.webp *.gif *.bmp"
                                           " *.JPG *.JPEG *.PNG *.HEIC *.HEIF *.WEBP *.GIF *.BMP)"));
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty())
        dialog->setDirectory(pictures);
    // Reads the selection through a function given to take(), so this code does not touch the
    // dialog after the wait.
    const auto read = [](QFileDialog &d) {
        const QStringList files = d.selectedFiles();
        return files.isEmpty() ? QString() : files.first();
    };
    const std::optional<QString> path = co_await dialogs::take(dialog, read);
    co_return path.value_or(QString());
}

// Opens the same file dialog as doPickFromFile(); the two differ in the caption and in the name
// handed to the state with the path.
QCoro::Task<> FoodMenuItemDialog::doIosGetImage()
{
    QPointer<FoodMenuItemDialog> self(this);
    const QString path = co_await pickImageFile(qtTrId("app.FromGallery"));
    if (!self || path.isEmpty())
        co_return;
    m_state->applyPickedFile(path, QStringLiteral("ios_gallery"));
}

QCoro::Task<> FoodMenuItemDialog::doPickFromFile()
{
    QPointer<FoodMenuItemDialog> self(this);
    const QString path = co_await pickImageFile(qtTrId("app.FromFiles"));
    // The dialog's own existence is tested first, since m_state belongs to it; an empty path
    // leaves the present picture as it is.
    if (!self || path.isEmpty())
        co_return;
    m_state->applyPickedFile(path, QStringLiteral("picked_image"));
}

QCoro::Task<> FoodMenuItemDialog::doPickFromCamera()
{
    QPointer<FoodMenuItemDialog> self(this);
    // Asked before the camera dialog is created, so the user gets the reason and not an empty
    // camera page.
    const QString unavailable = CameraCaptureDialog::unavailableReason();
    if (!unavailable.isEmpty()) {
        co_await Utils::showMessageDialog(this, unavailable, qtTrId("msg.Warning"));
        co_return;
    }
    auto *dialog = new CameraCaptureDialog(this);
    const auto read = [](CameraCaptureDialog &d) { return d.capturedJpeg(); };
    const std::optional<QByteArray> taken = co_await dialogs::take(dialog, read);
    // Leaving the camera dialog without a result ends here with no message; an empty or refused
    // picture is reported below.
    if (!self || !taken)
        co_return;
    const QByteArray jpeg = *taken;
    // The order matters: empty bytes skip applyImageBytes() and go straight to the message. The
    // milliseconds in the name, as in camera_1700000000000.jpg, tell one shot from the next.
    if (jpeg.isEmpty()
        || !m_state->applyImageBytes(jpeg, QStringLiteral("camera_") + QString::number(QDateTime::currentMSecsSinceEpoch())
                                               + QStringLiteral(".jpg")))
        Utils::showMessageDialog(this, qtTrId("error.FailedToLoadImage"), qtTrId("msg.Warning"));
}

QCoro::Task<> FoodMenuItemDialog::doPickFromGoogleSearch()
{
    QPointer<FoodMenuItemDialog> self(this);
    auto *page = new GoogleImageSearchDialog(this);
    const auto read = [](GoogleImageSearchDialog &d) { return d.pictureBytes(); };
    const std::optional<QByteArray> bytes = co_await dialogs::take(page, read);
    // No result and empty bytes are both passed over without a message, unlike an empty camera
    // picture.
    if (!self || !bytes || bytes->isEmpty())
        co_return;
    m_state->applyDownloadedImage(*bytes);
}

QCoro::Task<> FoodMenuItemDialog::doEditChoiceGroup()
{
    QPointer<FoodMenuItemDialog> self(this);
    // The choice editor is given the name, price and cost from the state, so the inputs are copied
    // there first. An empty price or cost goes in as "0".
    syncInputs();
    const QString price = m_state->priceController.isEmpty() ? QStringLiteral("0") : m_state->priceController;
    const QString cost = m_state->costController.isEmpty() ? QStringLiteral("0") : m_state->costController;
    // The editor receives the addresses of the state's own choice list and record, not copies, so
    // both must stay in place until it has closed.
    QPointer<ChoiceGroupEditDialog> dialog = new ChoiceGroupEditDialog(
        m_state->nameController, &m_state->productChoice(), &m_state->record(), price, cost, this);
    co_await dialogs::run(dialog.data());
    if (!self)
        co_return;
    // Called however the editor was closed, so the state can follow up on changes in its list.
    m_state->choicesEdited();
}

// Opens the editor for one row of the choice table. The position is checked against the state's
// list, and a row outside it is ignored.
void FoodMenuItemDialog::doEditChoiceItem(int position)
{
    if (position < 0 || position >= m_state->productChoice().size())
        return;
    // The call-back may come after the state has been destroyed; the guarded pointer then turns it
    // into a no-op. The position goes with the edited row so that the state knows which entry to
    // replace.
    QPointer<FoodMenuItemDialogState> state(m_state);
    auto *dialog = new ChoiceItemEditDialog(position, m_state->productChoice().at(position),
                                            [state](int pos, const myAPI::ProductChoice &row) {
                                                if (state)
                                                    state->saveChoiceItem(pos, row);
                                            },
                                            this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
