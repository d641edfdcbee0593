#pragma once
#include <QString>

class QWidget;

// Opens a web address (http or https) with the platform's browser; on
// failure shows the red snack bar "error.CouldNotLaunch". False when it did
// not open.
bool openUrl(QWidget *context, const QString &url);
