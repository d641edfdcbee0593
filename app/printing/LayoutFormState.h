#pragma once
// One print layout of the shop (a document kind on one paper width) as the
// layout editors hold it: switches, text sizes and texts by key, loaded from
// and saved to the service.
//
// A layout is loaded for the chosen width before it can be edited: while a
// load runs, isLoading() is true and the form stays locked; a reply for an
// earlier width, or one that arrives after the user changed a value, is
// dropped rather than overwriting what the user sees.

#include "client/ApiCore.h"
#include "client/ReadState.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

class LayoutFormState : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Flag, Size, Text };
    struct Field {
        QString key;        // the key of the load reply and of the values
        QString formField;  // the field of the save request
        Kind kind;
    };
    struct FormDef {
        QString docKind;      // "RECEIPT", "POS", "CHECK", "ORDER"
        QString loadScript;   // "GetBillFormat.php"
        QString saveScript;   // "SaveBillFormat.php"
        QString logName;      // "receipt format", for the console
        bool needsServer = false;  // the save refuses without a cloud identifier
        QList<Field> fields;  // in the order of the save request
    };

    explicit LayoutFormState(FormDef formDef, QObject *parent = nullptr);

    static const QStringList &sizeList();
    static const QStringList &paperList();

    QString docKind() const { return m_form.docKind; }
    QString selectedPaperSize() const { return m_paper; }
    QString docType() const { return m_form.docKind + m_paper; }
    bool isLoading() const { return m_loading > 0; }
    bool isSaving() const { return m_saving; }
    const QList<Field> &fields() const { return m_form.fields; }

    bool flag(const QString &key) const;
    QString size(const QString &key) const;
    QString text(const QString &key) const;
    void setFlag(const QString &key, bool on);
    void setSize(const QString &key, const QString &size);
    void setText(const QString &key, const QString &text);

    // Reads the layout of the current width.
    QCoro::Task<void> doInitial();
    QCoro::Task<void> loadFormat();
    // Sets the width at once and loads its layout.
    QCoro::Task<void> setPaperSize(QString paper);
    // The save request's fields in order, without sDBF.
    myAPI::Fields saveFields() const;
    // Posts the layout; true when the service answered "1". A second call
    // while one runs is ignored (false), and so is one while the width's
    // layout was not read (the form holds no layout of it).
    QCoro::Task<bool> saveFormat();

    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }

    // The shop's logo picture, as the print jobs fetch it.
    static QString logoUrl();
    // Uploads a picture file as the shop's logo (at most 1,024,000 bytes);
    // true when the service stored it. Reports through message().
    QCoro::Task<bool> uploadImage(QString file);

signals:
    void valuesChanged();
    void loadingChanged(bool loading);
    // A message for the user and whether it reports a success.
    void message(const QString &text, bool success);
    void saved();

private:
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    FormDef m_form;
    QString m_paper = QStringLiteral("58");
    QHash<QString, QString> m_values;  // flags "1"/"0", sizes, texts
    int m_loading = 0;
    quint64 m_loadSerial = 0;
    quint64 m_editSerial = 0;
    bool m_saving = false;
    void markEdited();
};
