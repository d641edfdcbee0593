#pragma once
#include "shell/NoticeText.h"

// A printer as messages name it: "printer <name>", or the name alone when it
// already begins with the word (in either language), so it is never said twice.
NoticeText printerNamed(const QString &name);
