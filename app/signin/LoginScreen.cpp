/*
 * Draws the sign-in form and passes what the user does to a LoginScreenState, which makes the
 * decisions. The constructor applies the stored language, builds the widgets, connects the state's
 * signals and only then starts the state's doInitial(). From there control runs in a circle: an
 * input calls the state, the state emits changed(), and redraw() copies its fields back into the
 * widgets. A successful sign-in arrives as signedIn() and ends in a swap to the home page. Work
 * that waits holds the screen through a QPointer, since the screen can be destroyed meanwhile.
 */
#include "LoginScreen.h"

#include "CircleAvatar.h"
#include "HomePage.h"
#include "LoginScreenState.h"
#include "PreferenceNotice.h"
#include "ServerSetting.h"
#include "shell/AudioPlay.h"
#include "shell/BackgroundPicture.h"
#include "TermsAndConditionsDialog.h"
#include "shell/ProgressDialogs.h"
#include "shell/DynamicThemeManager.h"
#include "shell/Icons.h"
#include "shell/LanguageMenu.h"
#include "shell/Navigator.h"
#include "shell/SnackBar.h"
#include "shell/Translation.h"
#include "shell/Utils.h"
#include "shell/PreferenceStore.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCoroTimer>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

#include <tuple>

namespace {
const QColor kWine(0x9B, 0x4F, 0x5C);
}

LoginScreen::LoginScreen(QWidget *parent) : QWidget(parent), m_state(new LoginScreenState(this))
{
    setObjectName(QStringLiteral("LoginScreen"));
    prefsnotice::install();
    // initializeLanguage: the stored choice becomes the translation layer's.
    m_state->languageCode = prefs::get(prefs::languageCode);
    // Done before buildUi(), so the first texts are already in the stored language and no language
    // change has to be worked through while the widgets are being made.
    if (Translation::instance().language() != m_state->languageCode)
        Translation::instance().switchLanguage(m_state->languageCode);
    buildUi();

    connect(m_state, &LoginScreenState::changed, this, &LoginScreen::redraw);
    connect(m_state, &LoginScreenState::message, this, [this](const QString &text) { showSnackBar(this, text); });
    // The state knows no widgets, so it asks for the focus to be dropped; whichever child holds it
    // at that moment loses it.
    connect(m_state, &LoginScreenState::clearFocus, this, [this] {
        if (QWidget *f = focusWidget())
            f->clearFocus();
    });
    connect(m_state, &LoginScreenState::focusPassword, this, [this] { m_password->setFocus(); });
    // At most one progress dialog exists: a second "show" while m_progress is set does nothing,
    // and closing sets the pointer back to null so that the next sign-in can open a new one.
    connect(m_state, &LoginScreenState::progress, this, [this](bool show) {
        if (show && !m_progress)
            m_progress = myAPI::showProgressDialog(this, qtTrId("app.Processing"));
        else if (!show) {
            myAPI::closeProgressDialog(m_progress);
            m_progress = nullptr;
        }
    });
    connect(m_state, &LoginScreenState::signedIn, this, &LoginScreen::onSignedIn);
    connect(m_state, &LoginScreenState::languageChanged, this,
            [](const QString &code) { Translation::instance().switchLanguage(code); });

    // Draws the defaults at once; doInitial() below may wait for the secure store before the real
    // values are there.
    redraw();
    // The lambda captures nothing and takes the screen as a parameter on purpose. Parameters are
    // kept in the coroutine's frame, while captures would die with the temporary lambda at the
    // first wait. The connections above are already made, so messages that doInitial() emits
    // before its first wait are shown.
    [](QPointer<LoginScreen> self) -> QCoro::Task<> {
        if (!self)
            co_return;
        co_await self->m_state->doInitial();
        if (self)
            self->redraw();
    }(this);
}

// The state emits progress(false) only if it still exists when the sign-in has finished. A screen
// destroyed before that has to close its dialog here.
LoginScreen::~LoginScreen()
{
    myAPI::closeProgressDialog(m_progress);
}

// Runs once, before any signal is connected and before the first redraw(). Widgets get their
// structure, styles and object names here; the translated texts come from retranslate() and
// redraw(), so that a language change needs no rebuilding.
void LoginScreen::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Title bar: logo, name, then server settings and the language selector.
    auto *bar = new QWidget(this);
    // A light band: the wine-red title and buttons stay readable on the dark picture.
    bar->setObjectName(QStringLiteral("loginTitleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the band's colour to the bar itself; a bare QWidget rule would also
    // paint the labels and buttons inside it.
    bar->setStyleSheet(QStringLiteral("QWidget#loginTitleBar { background: rgba(255,255,255,215); }"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(12, 8, 12, 8);
    // A picture, not a button: it does nothing when pressed.
    auto *logo = new QLabel(bar);
    logo->setObjectName(QStringLiteral("loginLogo"));
    const QPixmap shopLogo = assetPixmap(QStringLiteral("assets/icons/icon_logo.png"));
    // A picture that cannot be loaded leaves a null pixmap, and the drawn logo takes its place at
    // the same size.
    logo->setPixmap(shopLogo.isNull() ? Icons::logo(32) : shopLogo.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_title = new QLabel(bar);
    m_title->setStyleSheet(QStringLiteral("color: #9B4F5C; font-weight: bold; font-size: 20pt;"));
    m_server = new QToolButton(bar);
    m_server->setObjectName(QStringLiteral("serverSettingsButton"));
    m_server->setAutoRaise(true);
    m_server->setText(QStringLiteral("⚙"));
    m_server->setStyleSheet(QStringLiteral("QToolButton { color: #9B4F5C; font-size: 20pt; }"));
    connect(m_server, &QToolButton::clicked, this, &LoginScreen::openServerSettings);
    m_language = new QToolButton(bar);
    m_language->setObjectName(QStringLiteral("languageButton"));
    m_language->setAutoRaise(true);
    m_language->setText(QStringLiteral("ก/A"));
    m_language->setStyleSheet(QStringLiteral("QToolButton { color: #9B4F5C; font-size: 16pt; font-weight: bold; } "
                                             "QToolButton::menu-indicator { image: none; }"));
    m_language->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_language);
    menu->setObjectName(QStringLiteral("languageMenu"));
    // The language in use carries a check mark, as on the home page.
    for (const auto &[code, label, name] : {std::tuple{"th", "ไทย", "languageThai"},
                                            std::tuple{"en", "English", "languageEnglish"}}) {
        const QString c = QString::fromLatin1(code);
        // The choice goes through the state, which stores it and emits languageChanged(); the
        // handler connected in the constructor then switches the translation layer. The code is
        // captured by value because the action outlives the loop.
        QAction *a = menu->addAction(QString::fromUtf8(label), this, [this, c] { m_state->setLanguage(c); });
        a->setObjectName(QString::fromLatin1(name));
        a->setData(c);
        a->setCheckable(true);
    }
    m_language->setMenu(menu);
    barLayout->addWidget(logo);
    barLayout->addWidget(m_title);
    barLayout->addStretch();
    barLayout->addWidget(m_server);
    barLayout->addWidget(m_language);
    outer->addWidget(bar);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Clears the scroll area and the body inside its viewport, so that the background drawn by
    // paintEvent() shows around the card.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->addStretch();

    m_card = new QFrame(body);
    m_card->setObjectName(QStringLiteral("loginCard"));
    m_card->setStyleSheet(QStringLiteral("QFrame#loginCard { background: rgba(255,255,255,235); border-radius: 20px; }"));
    auto *shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 90));
    m_card->setGraphicsEffect(shadow);
    // A plain QBoxLayout, because resizeEvent() turns its direction between portrait and
    // landscape.
    m_cardLayout = new QBoxLayout(QBoxLayout::TopToBottom, m_card);
    m_cardLayout->setContentsMargins(24, 24, 24, 24);
    m_cardLayout->setSpacing(16);

    m_avatar = new CircleAvatar(180, m_card);
    m_avatar->setObjectName(QStringLiteral("avatar"));
    m_avatar->setFallback(assetPixmap(QStringLiteral("assets/images/ic_user_avatar_square.png")));
    m_cardLayout->addWidget(m_avatar, 0, Qt::AlignCenter);

    auto *form = new QWidget(m_card);
    form->setMinimumWidth(220);
    form->setMaximumWidth(380);
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(10);
    m_user = new QLineEdit(form);
    m_user->setObjectName(QStringLiteral("userField"));
    m_user->setMinimumHeight(40);
    m_password = new QLineEdit(form);
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMinimumHeight(40);
    // Enter in the user field only moves on to the password; it does not sign in.
    connect(m_user, &QLineEdit::returnPressed, m_password, qOverload<>(&QWidget::setFocus));
    m_remember = new QCheckBox(form);
    m_remember->setObjectName(QStringLiteral("rememberBox"));
    // Written on each click, so the state has the current choice when a sign-in succeeds and the
    // credentials are kept or removed.
    connect(m_remember, &QCheckBox::toggled, this, [this](bool on) { m_state->remember = on; });
    // Under the card, not in it: the note comes or goes when the secure store
    // answers, seconds after the screen shows, and its room is kept so the
    // fields stay under the finger without a gap in the form.
    m_secureNote = new QLabel(body);
    m_secureNote->setObjectName(QStringLiteral("secureStoreNote"));
    m_secureNote->setWordWrap(true);
    m_secureNote->setAlignment(Qt::AlignCenter);
    m_secureNote->setMaximumWidth(420);
    m_secureNote->setStyleSheet(QStringLiteral("color: white; font-size: 10pt;"));
    QSizePolicy notePolicy = m_secureNote->sizePolicy();
    notePolicy.setRetainSizeWhenHidden(true);
    m_secureNote->setSizePolicy(notePolicy);
    m_login = new QPushButton(form);
    m_login->setObjectName(QStringLiteral("loginButton"));
    m_login->setMinimumHeight(44);
    auto signIn = [this] {
        // The returned task is dropped: a QCoro::Task starts at once and runs on without its
        // handle. The texts are passed as copies, so typing during the request changes nothing in
        // it.
        m_state->signIn(m_user->text(), m_password->text());
    };
    connect(m_login, &QPushButton::clicked, this, signIn);
    // Enter in the password field signs in under the button's rules.
    connect(m_password, &QLineEdit::returnPressed, this, [this, signIn] {
        if (m_state->buttonEnabled())
            signIn();
    });
    m_terms = new QLabel(form);
    m_terms->setObjectName(QStringLiteral("termsLink"));
    m_terms->setAlignment(Qt::AlignCenter);
    m_terms->setCursor(Qt::PointingHandCursor);
    m_terms->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link's "#terms" target is only a marker. External links are not switched on for this
    // label, so a press arrives here instead of opening a browser.
    connect(m_terms, &QLabel::linkActivated, this, [this] { showTermsDialog(); });
    formLayout->addWidget(m_user);
    formLayout->addWidget(m_password);
    formLayout->addWidget(m_remember);
    formLayout->addWidget(m_login);
    formLayout->addWidget(m_terms);
    m_cardLayout->addWidget(form, 1);

    auto *row = new QHBoxLayout;
    // The stretch on both sides keeps the card centred once the window is wider than the card's
    // maximum width.
    row->addStretch();
    row->addWidget(m_card);
    row->addStretch();
    bodyLayout->addLayout(row);
    // In a row of its own (a wrapped label under an alignment would be
    // given one line's height).
    auto *noteRow = new QHBoxLayout;
    noteRow->addStretch();
    noteRow->addWidget(m_secureNote, 1);
    noteRow->addStretch();
    bodyLayout->addSpacing(4);
    bodyLayout->addLayout(noteRow);
    bodyLayout->addStretch();
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    // The busy layer covers everything while a button sign-in runs.
    m_busyLayer = new QWidget(this);
    // The layer is a child of the screen but is in no layout, because it has to lie over the
    // others. Its geometry is therefore set by hand, in redraw() when it shows and in
    // resizeEvent() when the window changes.
    m_busyLayer->setObjectName(QStringLiteral("busyLayer"));
    m_busyLayer->setStyleSheet(QStringLiteral("QWidget#busyLayer { background: rgba(0,0,0,110); }"));
    auto *busyLayout = new QVBoxLayout(m_busyLayer);
    auto *busyCard = new QFrame(m_busyLayer);
    busyCard->setStyleSheet(QStringLiteral("QFrame { background: white; border-radius: 16px; }"));
    auto *busyCardLayout = new QVBoxLayout(busyCard);
    busyCardLayout->setContentsMargins(32, 24, 32, 24);
    m_busyText = new QLabel(busyCard);
    m_busyText->setAlignment(Qt::AlignCenter);
    m_busyText->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    m_busyHint = new QLabel(busyCard);
    m_busyHint->setAlignment(Qt::AlignCenter);
    m_busyHint->setStyleSheet(QStringLiteral("color: grey;"));
    busyCardLayout->addWidget(m_busyText);
    busyCardLayout->addWidget(m_busyHint);
    busyLayout->addStretch();
    busyLayout->addWidget(busyCard, 0, Qt::AlignCenter);
    busyLayout->addStretch();
    m_busyLayer->hide();
}

// Sets the texts that depend on the language alone. The sign-in button and the terms link also
// depend on the state, so redraw() writes those; call redraw() after a language change, not this
// method by itself.
void LoginScreen::retranslate()
{
    m_title->setText(qtTrId("app.AppName"));
    m_user->setPlaceholderText(qtTrId("app.UserName"));
    m_password->setPlaceholderText(qtTrId("app.Password"));
    m_server->setToolTip(qtTrId("app.ServerSetting"));
    m_server->setAccessibleName(m_server->toolTip());
    m_language->setToolTip(qtTrId("app.language"));
    m_language->setAccessibleName(m_language->toolTip());
    m_language->menu()->setAccessibleName(m_language->toolTip());
    // The check mark follows the state's language code, not the click. A checkable action toggles
    // itself when pressed, so choosing the current language again would otherwise leave it
    // unmarked.
    languagemenu::markCurrent(m_language->menu(), m_state->languageCode);
    m_remember->setText(qtTrId("signin.RememberPassword"));
    m_secureNote->setText(qtTrId("app.SecureStoreUnavailable"));
    m_busyText->setText(qtTrId("signin.LoggingIn"));
    m_busyHint->setText(qtTrId("signin.PleaseWait"));
}

// Brings every changing widget in line with the state. It runs on each changed(), which during a
// lock means about once a second, so it must stay cheap and must not disturb what the user is
// doing.
void LoginScreen::redraw()
{
    retranslate();
    // Not a plain read: an expired lock is cleared and saved by this call. It does not emit
    // changed(), so redraw() is not entered again from here.
    const bool locked = m_state->isLocked();
    m_login->setText(m_state->buttonText());
    m_login->setEnabled(!m_state->busy && !locked);
    // Filled only while the field is empty, so the redraws of a running lock countdown leave typed
    // text alone. The same holds for the password below.
    if (!m_state->userField.isEmpty() && m_user->text().isEmpty())
        m_user->setText(m_state->userField);
    if (!m_state->passwordField.isEmpty() && m_password->text().isEmpty())
        m_password->setText(m_state->passwordField);
    {
        // Without the blocker setChecked() would fire toggled() and write back into the state;
        // only the user's own click should do that.
        const QSignalBlocker block(m_remember);
        m_remember->setChecked(m_state->remember);
    }
    // Remembering needs the secure store. Without one the box is disabled, and the note under the
    // card says why.
    m_remember->setEnabled(m_state->secureStoreAvailable);
    m_secureNote->setVisible(!m_state->secureStoreAvailable);
    // The translation goes into rich text, so characters such as "&" or "<" in it have to be
    // escaped.
    const QString link = qtTrId("app.ReadTermOfUse").toHtmlEscaped();
    m_terms->setText(m_state->termsAccepted
                         ? QStringLiteral("<span style='color:#2E7D32'>✔ </span><a href='#terms' style='color:#2E7D32'>%1</a>").arg(link)
                         : QStringLiteral("<a href='#terms' style='color:#1565C0'>%1</a>").arg(link));
    m_avatar->setAddress(m_state->profileImage);
    m_busyLayer->setVisible(m_state->busy);
    if (m_state->busy) {
        // Sized and raised on each redraw while busy, so the layer covers the current window and
        // takes the mouse presses meant for the form.
        m_busyLayer->setGeometry(rect());
        m_busyLayer->raise();
    }
}

void LoginScreen::onSignedIn()
{
    // signedIn() can come twice: the silent sign-in does not set busy, so a press of the button
    // can run beside it and both can succeed. Only the first one leaves the screen.
    if (m_leaving)
        return;
    m_leaving = true;
    [](QPointer<LoginScreen> self) -> QCoro::Task<> {
        // The timer lives in the coroutine's frame and has no parent, so it fires even when the
        // screen is gone; the check after the wait then ends the work.
        QTimer t;
        t.setSingleShot(true);
        t.start(200);
        co_await t;
        if (!self)
            co_return;
        // The sound is awaited before the swap, so the home page is built only after this call has
        // finished. The screen may vanish during this wait too, hence the second check.
        co_await AudioPlay::playLogin();
        if (!self)
            co_return;
        if (Navigator *nav = Navigator::of(self))
            nav->replace(new HomePage);
    }(this);
}

QDialog *LoginScreen::showTermsDialog()
{
    // The callback belongs to the dialog and holds the screen weakly, so accepting after the
    // screen is gone does nothing.
    auto *dialog = new TermsAndConditionsDialog([self = QPointer<LoginScreen>(this)] {
        if (self)
            self->m_state->acceptTerms();
    }, this);
    // The dialog deletes itself when it closes, so the returned pointer is good only until then; a
    // caller that keeps it needs a QPointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void LoginScreen::openServerSettings()
{
    if (Navigator *nav = Navigator::of(this))
        nav->replace(new ServerSetting);
}

void LoginScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPixmap scaled = BackgroundPicture::covering(size());
    if (!scaled.isNull()) {
        // Centres the picture and lets the overhang fall outside evenly: one 1200 wide in a window
        // 400 wide starts at (400 - 1200) / 2 = -400, cutting 400 from each side.
        p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
        return;
    }
    // With no picture to draw, a diagonal gradient in the current theme's colours fills the
    // screen.
    const ThemeColors c = DynamicThemeManager::instance().colors();
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, c.light.lighter(170));
    g.setColorAt(1, c.primary.lighter(130));
    p.fillRect(rect(), g);
}

void LoginScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Portrait: avatar above the form; landscape: side by side.
    const bool portrait = width() <= height();
    // A square window counts as portrait. At 800 x 600 the avatar stands left of the form and the
    // card may be 300 to 600 wide; at 600 x 800 they are stacked and it may be 280 to 400 wide.
    m_cardLayout->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_card->setMinimumWidth(portrait ? 280 : 300);
    m_card->setMaximumWidth(portrait ? 400 : 600);
    m_busyLayer->setGeometry(rect());
}

void LoginScreen::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Back) {
        // The screen cannot be left by going back; twice within 2 s closes the app.
        if (!Utils::backPressExits(m_lastBackPress))
            showSnackBar(this, qtTrId("app.TapBackAgainToExit"));
        // The key ends here, whether or not the app closes. The base class would ignore it and let
        // it travel on to the parent widget.
        return;
    }
    QWidget::keyPressEvent(e);
}

void LoginScreen::changeEvent(QEvent *e)
{
    // The event can arrive before buildUi() has made the widgets; m_title stands for all of them.
    // A full redraw() is needed because the button and the terms link carry translated text too.
    if (e->type() == QEvent::LanguageChange && m_title)
        redraw();
    QWidget::changeEvent(e);
}
