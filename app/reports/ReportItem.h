#pragma once
#include <QString>

// One labelled value of a pie chart.
struct ReportItem {
    QString label;
    double value = 0;
};
