/*
 * Shows the built-in terms and unlocks the accept button once the text's scroll bar stands at its
 * end. The scroll bar's signals and one deferred call all lead to checkEnd(), which unlocks once
 * and for good. Accepting runs the caller's callback and then closes the dialog; the close button
 * rejects without calling it. The browser button opens the terms address and changes nothing in
 * the dialog.
 */
#include "TermsAndConditionsDialog.h"
#include "shell/ScreenFit.h"

#include "LoginScreenState.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Shipped with the app so that the terms read the same with or without a
// connection; the full page stays at the terms address.
const char *kTermsHtml = R"(
<h3>ข้อตกลงและเงื่อนไขการใช้งาน / Terms of use</h3>
<p>โปรแกรมนี้ใช้สำหรับบันทึกการขาย รับออร์เดอร์ และออกใบเสร็จของร้านอาหาร
ข้อมูลการขายทั้งหมดเก็บอยู่ที่บริการของร้าน ผู้ใช้ต้องเก็บรหัสผ่านของตนเป็นความลับ
และออกจากระบบเมื่อเลิกใช้งานเครื่อง</p>
<p>This program records sales, takes orders and issues receipts for a restaurant.
All sales data is kept on the shop's service. Users keep their password to
themselves and sign out when they leave the terminal.</p>
<p>ร้านค้าเป็นผู้รับผิดชอบความถูกต้องของราคา ภาษี และข้อมูลลูกค้าที่บันทึก
รหัสผ่านที่ให้จำไว้จะเก็บในที่เก็บข้อมูลลับของระบบปฏิบัติการเท่านั้น</p>
<p>The shop is responsible for the prices, taxes and customer data it records.
A remembered password is kept only in the operating system's secure store.</p>
<p>ข้อมูลส่วนบุคคลของลูกค้าใช้เพื่อการขายและการออกใบเสร็จเท่านั้น
ไม่เปิดเผยแก่บุคคลภายนอกเว้นแต่กฎหมายกำหนด</p>
<p>Customers' personal data is used for sales and receipts only and is not
disclosed to others unless the law requires it.</p>
<p>การกดยอมรับหมายความว่าท่านได้อ่านและตกลงตามเงื่อนไขข้างต้น</p>
<p>Accepting means you have read and agree to the terms above.</p>
)";
} // namespace

// onAccept may be empty. It is kept as long as the dialog lives, so whatever it refers to must
// live that long too.
TermsAndConditionsDialog::TermsAndConditionsDialog(std::function<void()> onAccept, QWidget *parent)
    : QDialog(parent), m_onAccept(std::move(onAccept))
{
    setObjectName(QStringLiteral("TermsAndConditionsDialog"));
    setModal(true);
    setWindowTitle(qtTrId("signin.TermsTitle"));
    if (parent) {
        const QSize area = screenfit::visibleArea(parent).size();
        // Four fifths of the visible area, the width capped at 900: an area of 1920 x 1000 gives
        // 900 x 800, one of 1000 x 700 gives 800 x 560. Without a parent the size is left to the
        // layout.
        resize(std::min(900, int(area.width() * 0.8)), int(area.height() * 0.8));
    }
    auto *layout = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(qtTrId("signin.TermsTitle"), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    auto *browser = new QToolButton(this);
    browser->setObjectName(QStringLiteral("openInBrowser"));
    browser->setText(QStringLiteral("↗"));
    browser->setToolTip(qtTrId("signin.OpenInBrowser"));
    // The button's text is a bare symbol, so a screen reader is given the tooltip's words instead.
    browser->setAccessibleName(browser->toolTip());
    connect(browser, &QToolButton::clicked, this, &TermsAndConditionsDialog::openInBrowser);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("close"));
    close->setText(QStringLiteral("✕"));
    close->setToolTip(qtTrId("app.Close"));
    close->setAccessibleName(close->toolTip());
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    titleRow->addWidget(title, 1);
    titleRow->addWidget(browser);
    titleRow->addWidget(close);
    layout->addLayout(titleRow);

    m_hint = new QLabel(QStringLiteral("ⓘ ") + qtTrId("app.ScrollDownToAccept"), this);
    m_hint->setObjectName(QStringLiteral("scrollHint"));
    m_hint->setStyleSheet(QStringLiteral("background: #FFF8E1; color: #8D6E00; padding: 8px; border-radius: 6px;"));
    m_hint->setWordWrap(true);
    layout->addWidget(m_hint);

    m_page = new QTextBrowser(this);
    m_page->setOpenExternalLinks(false);
    // The literal holds Thai text and symbols as UTF-8 bytes; this source must stay saved in that
    // encoding.
    m_page->setHtml(QString::fromUtf8(kTermsHtml));
    layout->addWidget(m_page, 1);

    m_accept = new QPushButton(qtTrId("app.Accept"), this);
    m_accept->setObjectName(QStringLiteral("acceptButton"));
    m_accept->setEnabled(false);
    // The callback runs before accept(), so the acceptance is recorded by the time whoever waits
    // for the dialog goes on. Calling an empty std::function would throw, hence the test.
    connect(m_accept, &QPushButton::clicked, this, [this] {
        if (m_onAccept)
            m_onAccept();
        accept();
    });
    layout->addWidget(m_accept, 0, Qt::AlignRight);

    connect(m_page->verticalScrollBar(), &QScrollBar::valueChanged, this, &TermsAndConditionsDialog::checkEnd);
    // The end also moves without scrolling, when the text is laid out or the dialog is resized.
    connect(m_page->verticalScrollBar(), &QScrollBar::rangeChanged, this, &TermsAndConditionsDialog::checkEnd);
    // A text that fits need not cause either signal, so the position is also checked once from the
    // event loop.
    QTimer::singleShot(0, this, &TermsAndConditionsDialog::checkEnd);
}

void TermsAndConditionsDialog::checkEnd()
{
    const QScrollBar *bar = m_page->verticalScrollBar();
    // With a maximum of 300, a value of 299 returns and 300 goes on. A text that fits has maximum
    // 0 and value 0 and passes at once. After the first pass the flag stops further work, so
    // scrolling back up does not lock the button again.
    if (m_reachedEnd || bar->value() < bar->maximum())
        return;
    m_reachedEnd = true;
    m_hint->hide();
    m_accept->setEnabled(true);
}

void TermsAndConditionsDialog::openInBrowser()
{
    const QUrl url(LoginScreenState::termsUrl());
    // Only web addresses are handed to the desktop; another scheme could start some other program.
    // An address that fails the test makes the click do nothing.
    if (url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http"))
        QDesktopServices::openUrl(url);
}
