#pragma once
// A stock document (an adjustment, the stock a cancelled receipt puts back)
// as journal steps: its number, its header, then each line with its on-hand
// move. What the steps write is recorded in the journal first, so a retry,
// a reopened screen or the next start sends the same document.
//
// Rule: finish. A header or line whose reply never came is read back from
// the document list before it is sent again; an on-hand move from its own
// stock line (moveSettled). A move that cannot be told is taken as done and
// never sent again (the safe side: stock is never moved twice), and
// unconfirmedMoves() names the items for the user to check.
//
// A new document never goes without a number. One an earlier version began
// without (numberOptional) is finished as it began: its header and lines
// cannot be found by a number, so each is read back by counting the rows
// like it, before its write and after; a move of such a document whose reply
// never came is left to the stock card.

#include "SaveJournal.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace stockdoc {

struct Line {
    QString productID;
    QString productItem;
    QString description;
    QString qty;
    QString cost;
    QString price;
};

struct Document {
    QString docType;    // "SIP", "SIM", "SDM", "SIR"; its number is drawn with this type
    bool numberOptional = false; // begun by an earlier version, posted without a number when none was drawn
    QString direction;  // "I" adds to the on-hand stock, "D" takes off
    QString docRefer;
    QList<Line> lines;
};

// Records a new document in the journal (and opens it with the rule finish).
void record(journal::SaveJournal &j, const Document &doc);
Document recorded(const journal::SaveJournal &j);
// The number drawn for it, "" before the number step and for a document
// that went without one.
QString docNo(const journal::SaveJournal &j);

// True once anything of the document may be on the service (its header was
// sent): from then on only the recorded document can be finished.
bool started(const journal::SaveJournal &j);

// The steps, in order, for the document recorded in `j`.
QList<journal::Step> steps(const journal::SaveJournal &j, const QString &userName, const QString &deviceId);

// Items whose move was taken as done without a reply ("Pad Thai, Mango").
QStringList unconfirmedMoves(const journal::SaveJournal &j);

// The standing documents of `docType` that refer to `docRefer`, stored in
// `days` ("sDateFrom"/"sDateTo" of GetStockTrans): their numbers; nullopt
// when they could not be read.
QCoro::Task<std::optional<QStringList>> referring(myAPI::Fields days, QString docType, QString docRefer);

// A product whose stock card is read.
struct Item {
    QString productID;
    QString productItem;
};

// A document's line as its item's stock card lists it, and whether its
// on-hand move landed, read back as moveSettled reads a move: Unclear when
// another move of the item follows it on the card.
struct CardLine {
    QString docNo;
    QString productItem;
    QString qty;
    journal::ReadBack moved = journal::ReadBack::Unclear;
};

// The lines documents of `docTypes` referring to `docRefer` hold on the
// stock cards of `items` over `days`, each card in its order; the cards are
// read a few at a time (each with the on-hand of its item when a line of
// theirs is its last row). No value, with why, when a read failed.
QCoro::Task<myAPI::ListResult<CardLine>> linesReferring(myAPI::Fields days, QStringList docTypes, QString docRefer,
                                                        QList<Item> items);

// An on-hand move whose reply never came, and where to find its stock line.
struct Move {
    QString docNo;        // the stock document
    int occurrence = 1;   // which of the document's lines of this item, from 1
    QString productID;
    QString productItem;
    QString qty;
    QString direction;    // "I" or "D"
    myAPI::Fields days;   // "sDateFrom" and "sDateTo" the document may carry
};

// Settles such a move from the stock line stored just before it: its BefQty
// is the on-hand the move started from, so an on-hand still there means the
// move never arrived (NotStored), one moved by the quantity means it did
// (Stored). Another move of the item since that line was made (a stock row
// after it, or the row before it not ending at its BefQty) makes it Unclear:
// left to the stock card.
QCoro::Task<journal::ReadBack> moveSettled(Move m);

} // namespace stockdoc
