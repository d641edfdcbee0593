/*
 * Shows a web image search and hands back the bytes of the picture the user tapped. search()
 * checks the address and the query, makes the web view on first use and loads the results page.
 * After each load kPickScript is put into the page, where it remembers the tapped picture.
 * tryGetFocused() then asks the page for that picture's address through kSelectedScript, waits for
 * selectionAnswered, and decodes or downloads the picture. The bytes must be in m_bytes before
 * accept(), as pictureBytes() is the dialog's result.
 */
#include "GoogleImageSearchDialog.h"

#include "client/ProductEditApi.h"
#include "shell/Modules.h"
#include "shell/WebModule.h"
#include "shell/WebPages.h"
#include "shell/Icons.h"
#include "shell/SnackBar.h"
#include "shell/ScreenFit.h"
#include "shell/PreferenceStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>


namespace {

// Remembers the picture the user last tapped on the results page and marks it.
const char *kPickScript = R"JS(
(function () {
  if (window.__brontelPick) return;
  window.__brontelPick = true;
  document.addEventListener('click', function (e) {
    var t = e.target;
    while (t && t.tagName !== 'IMG') t = t.parentElement;
    if (!t) return;
    if (window.__brontelSelected) window.__brontelSelected.style.outline = '';
    window.__brontelSelected = t;
    t.style.outline = '4px solid #43A047';
  }, true);
})();
)JS";

// Reads the mark that kPickScript left on the page, so it gives '' until a picture has been
// tapped. currentSrc comes first because it is the address the browser really showed when an image
// offers several sizes; src is the fallback.
const char *kSelectedScript =
    "(function(){var i=window.__brontelSelected;if(!i)return '';return i.currentSrc||i.src||'';})()";

// The bytes of a "data:" address, or nothing.
std::optional<QByteArray> dataUrlBytes(const QString &url)
{
    // Everything before the first comma describes the data, the rest is the data itself. In
    // "data:image/png;base64,AAEC" the comma is at 21, the part before it ends in ";base64", and
    // "AAEC" decodes to the bytes 0, 1, 2. Without that ending the data is percent-encoded text:
    // "%3Csvg" becomes "<svg".
    const int comma = url.indexOf(QLatin1Char(','));
    if (!url.startsWith(QLatin1String("data:image/")) || comma < 0)
        return std::nullopt;
    const QString meta = url.left(comma);
    const QByteArray payload = url.mid(comma + 1).toLatin1();
    if (meta.endsWith(QLatin1String(";base64")))
        return QByteArray::fromBase64(payload);
    return QByteArray::fromPercentEncoding(payload);
}

} // namespace

GoogleImageSearchDialog::GoogleImageSearchDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GoogleImageSearchDialog"));
    setAccessibleName(qtTrId("app.SearchFromGoogle"));
    setModal(true);
    if (parent && parent->window())
        resize(screenfit::visibleArea(parent).size());
    else
        resize(900, 700);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("searchBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#searchBar { background: #9B4F5C; }"
                                      "#searchBar QLineEdit { background: white; border-radius: 4px; padding: 6px;"
                                      " font-size: 16px; }"));
    auto *barRow = new QHBoxLayout(bar);
    auto *back = new QToolButton(bar);
    back->setIcon(Icons::icon(QStringLiteral("arrow_back"), Qt::white, 24));
    back->setToolTip(qtTrId("shell.Back"));
    back->setAccessibleName(qtTrId("shell.Back"));
    back->setAutoRaise(true);
    m_query = new QLineEdit(bar);
    m_query->setObjectName(QStringLiteral("query"));
    m_query->setPlaceholderText(qtTrId("app.SearchGoogleImageHint"));
    m_query->setAccessibleName(qtTrId("app.SearchGoogleImageHint"));
    auto *go = new QToolButton(bar);
    go->setObjectName(QStringLiteral("searchButton"));
    go->setIcon(Icons::icon(QStringLiteral("search"), Qt::white, 24));
    go->setToolTip(qtTrId("app.Search"));
    go->setAccessibleName(qtTrId("app.Search"));
    go->setAutoRaise(true);
    barRow->addWidget(back);
    barRow->addWidget(m_query, 1);
    barRow->addWidget(go);
    outer->addWidget(bar);

    m_progress = new QProgressBar;
    m_progress->setFixedHeight(3);
    m_progress->setTextVisible(false);
    m_progress->hide();
    outer->addWidget(m_progress);

    m_stack = new QStackedWidget;
    auto *hint = new QWidget;
    auto *hl = new QVBoxLayout(hint);
    hl->addStretch();
    auto *icon = new QLabel;
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(Icons::pixmap(QStringLiteral("image_search"), QColor(0x9E9E9E), 96));
    hl->addWidget(icon);
    m_hintText = new QLabel;
    m_hintText->setAlignment(Qt::AlignCenter);
    m_hintText->setWordWrap(true);
    hl->addWidget(m_hintText);
    auto *tip = new QLabel(QStringLiteral("✓  ") + qtTrId("app.TapCheckToSelect"));
    tip->setAlignment(Qt::AlignCenter);
    tip->setStyleSheet(QStringLiteral("background: #F1F8E9; border-radius: 8px; padding: 10px;"));
    hl->addWidget(tip, 0, Qt::AlignHCenter);
    hl->addStretch();
    m_stack->addWidget(hint);
    outer->addWidget(m_stack, 1);

    m_use = new QPushButton(Icons::icon(QStringLiteral("check"), Qt::white), qtTrId("app.UseSelectedImage"), this);
    m_use->setObjectName(QStringLiteral("useSelected"));
    m_use->setAccessibleName(qtTrId("app.UseSelectedImage"));
    m_use->setStyleSheet(QStringLiteral("QPushButton { background: #9B4F5C; color: white; border-radius: 18px;"
                                        " padding: 8px 16px; font-size: 14px; }"));
    // Hidden until the first search, since there is no results page to pick from before that.
    m_use->hide();
    auto *useRow = new QHBoxLayout;
    useRow->addStretch();
    useRow->addWidget(m_use);
    useRow->setContentsMargins(10, 6, 10, 10);
    outer->addLayout(useRow);

    // The overlay is a child of the dialog but in no layout, so that it can lie over everything
    // else; setDownloading() gives it its size.
    m_overlay = new QWidget(this);
    m_overlay->setObjectName(QStringLiteral("downloadOverlay"));
    m_overlay->setAttribute(Qt::WA_StyledBackground);
    m_overlay->setStyleSheet(QStringLiteral("#downloadOverlay { background: rgba(0,0,0,120); }"
                                            "#downloadOverlay QLabel { background: white; border-radius: 8px;"
                                            " padding: 16px; }"));
    auto *ol = new QVBoxLayout(m_overlay);
    auto *card = new QLabel(qtTrId("app.DownloadingImage"));
    ol->addWidget(card, 0, Qt::AlignCenter);
    m_overlay->hide();

    // The missing web view is reported before the missing address, as an address alone would not
    // help. search() shows this same text in the snack bar when it cannot run.
    if (!available())
        m_hintText->setText(qtTrId("app.ImageSearchNotAvailable"));
    else if (searchAddress().isEmpty())
        m_hintText->setText(qtTrId("app.ImageSearchNotSetUp"));
    else
        m_hintText->setText(qtTrId("app.SearchGoogleImageHint"));

    connect(back, &QToolButton::clicked, this, &QDialog::reject);
    connect(go, &QToolButton::clicked, this, &GoogleImageSearchDialog::search);
    connect(m_query, &QLineEdit::returnPressed, this, &GoogleImageSearchDialog::search);
    // The task is dropped on purpose: a QCoro task starts at once and runs on without being
    // awaited.
    connect(m_use, &QPushButton::clicked, this, [this] { tryGetFocused(); });
    m_query->setFocus();
}

QString GoogleImageSearchDialog::searchAddress()
{
    return prefs::get(prefs::img_search_address).trimmed();
}

void GoogleImageSearchDialog::setSearchAddress(const QString &address)
{
    prefs::set(prefs::img_search_address, address);
}

// Slashes at the end of the address are cut so that the path does not begin with two. The query is
// percent-encoded so that its own signs cannot end the parameter: "red & green" is sent as
// q=red%20%26%20green.
QUrl GoogleImageSearchDialog::searchUrl(const QString &address, const QString &query)
{
    QString base = address;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QStringLiteral("/search?q=") + QString::fromLatin1(QUrl::toPercentEncoding(query))
                + QStringLiteral("&tbm=isch&source=lnms"));
}

bool GoogleImageSearchDialog::available()
{
    return webpages::usable() && modules::get<WebModule>(webpages::moduleName);
}

// A blank query is ignored without a message. The address is read from the preferences at each
// search, so a newly stored one counts at once.
void GoogleImageSearchDialog::search()
{
    const QString query = m_query->text().trimmed();
    if (query.isEmpty())
        return;
    const QString address = searchAddress();
    const QUrl url = searchUrl(address, query);
    // Only web addresses go to the view; one without a scheme, or with another such as file:, is
    // turned down here. QUrl keeps schemes in lower case, so "HTTPS" passes too.
    if (!available() || address.isEmpty() || !url.isValid()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        showSnackBar(this, m_hintText->text());
        return;
    }
    m_query->clearFocus();
    if (!m_view) {
        // The view's hooks can be called after the dialog is gone, so they hold a guarded pointer
        // and test it first.
        QPointer<GoogleImageSearchDialog> self(this);
        WebView::Hooks hooks;
        hooks.loadStarted = [self] {
            if (!self)
                return;
            self->m_loading = true;
            self->m_progress->setValue(0);
            self->m_progress->show();
        };
        hooks.loadProgress = [self](int percent) {
            if (self)
                self->m_progress->setValue(percent);
        };
        hooks.loadFinished = [self](bool ok) {
            if (!self)
                return;
            self->m_loading = false;
            self->m_progress->hide();
            // A new page has lost the click handler and the earlier choice, so the script is run
            // after each load. Its own flag keeps it from adding a second handler to the same
            // page.
            self->m_view->runJavaScript(QString::fromLatin1(kPickScript), {});
            emit self->pageLoaded(ok);
        };
        m_view = modules::get<WebModule>(webpages::moduleName)->createView(m_stack, std::move(hooks));
        QWidget *view = m_view->widget();
        view->setObjectName(QStringLiteral("results"));
        view->setAccessibleName(qtTrId("app.SearchFromGoogle"));
        m_stack->addWidget(view);
    }
    m_stack->setCurrentWidget(m_view->widget());
    m_searched = true;
    // A search begun during a download leaves the button hidden; setDownloading(false) brings it
    // back, because m_searched is set by then.
    m_use->setVisible(!m_downloading);
    // Loading comes last: the hooks use m_view, which must be set before the first of them runs.
    m_view->load(url);
}

void GoogleImageSearchDialog::showError()
{
    showSnackBar(this, qtTrId("app.NoImageSelected"));
}

void GoogleImageSearchDialog::setDownloading(bool on)
{
    m_downloading = on;
    // The size is taken anew at each call, as the dialog may have been resized since the last
    // download.
    m_overlay->setGeometry(rect());
    m_overlay->setVisible(on);
    m_overlay->raise();
    m_use->setVisible(m_searched && !on);
}

QCoro::Task<> GoogleImageSearchDialog::tryGetFocused()
{
    // Leaves at once when nothing has been searched yet or a download is still running, so two
    // downloads cannot overlap.
    if (!m_view || m_downloading)
        co_return;
    QPointer<GoogleImageSearchDialog> self(this);
    // The page answers later, through the event loop.
    m_view->runJavaScript(QString::fromLatin1(kSelectedScript), [self](const QVariant &v) {
        if (self)
            emit self->selectionAnswered(v.toString());
    });
    // The signal turns the script's call-back into something a coroutine can wait for. This relies
    // on the answer coming after the wait has begun; an earlier signal would be missed. The dialog
    // may be gone afterwards, hence the test of self.
    const QString src = co_await qCoro(this, &GoogleImageSearchDialog::selectionAnswered);
    if (!self)
        co_return;
    if (src.isEmpty()) {
        showError();
        co_return;
    }
    setDownloading(true);
    std::optional<QByteArray> bytes = dataUrlBytes(src);
    // Pictures held in the page itself were decoded above and need no download. An address of any
    // other kind, such as blob:, leaves bytes empty and ends in the "no image" message.
    if (!bytes && (src.startsWith(QLatin1String("http://")) || src.startsWith(QLatin1String("https://"))))
        bytes = co_await myAPI::downloadImage(src);
    if (!self)
        co_return;
    setDownloading(false);
    if (!bytes || bytes->isEmpty()) {
        showError();
        co_return;
    }
    // Set before accept(), so that whoever hears of the closing already finds the bytes.
    m_bytes = *bytes;
    accept();
}
