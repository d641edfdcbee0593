#pragma once
// The web image search page: a search field, the results page of the image
// search service in a web view, and a button that takes the picture the user
// selected there. Its result is the picture's bytes.
//
// The service's address is a preference (no address is built in); until one
// is given the page says the search is not set up.

#include <QByteArray>
#include <QDialog>
#include <QUrl>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;
class WebView;

class GoogleImageSearchDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GoogleImageSearchDialog(QWidget *parent = nullptr);

    static QString searchAddress();
    static void setSearchAddress(const QString &address);
    // address + "/search?q=" + the query, encoded, + "&tbm=isch&source=lnms".
    static QUrl searchUrl(const QString &address, const QString &query);
    // Whether a web view can show here (the web engine module loads).
    static bool available();

    QLineEdit *searchInput() const { return m_query; }
    QPushButton *useButton() const { return m_use; }
    // The results page; nullptr until the first search.
    WebView *resultsPage() const { return m_view; }
    QByteArray pictureBytes() const { return m_bytes; }
    bool isLoading() const { return m_loading; }

    void search();
    QCoro::Task<> tryGetFocused();

signals:
    void pageLoaded(bool ok);
    void selectionAnswered(const QString &src);

private:
    void showError();
    void setDownloading(bool on);

    QLineEdit *m_query = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_hintText = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_use = nullptr;
    QWidget *m_overlay = nullptr;
    WebView *m_view = nullptr;
    QByteArray m_bytes;
    bool m_searched = false;
    bool m_loading = false;
    bool m_downloading = false;
};
