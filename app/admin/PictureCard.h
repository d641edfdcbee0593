#pragma once
// One card of the administration grids (customers, user accounts, payment
// types) as plain data: the states list them, the widgets fetch the pictures.

#include <QString>
#include <QUrl>

struct PictureCard {
    QString title;
    QString subtitle;
    QUrl picture;        // empty: the icon stands alone
    QString iconName;    // shown while the picture is missing or cannot be had
    bool operator==(const PictureCard &) const = default;
};
