#pragma once
// The Bluetooth printer picker, shown full size over the printer editor.

#include "ScanScreenState.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class ScanScreen : public QDialog
{
    Q_OBJECT
public:
    explicit ScanScreen(QWidget *parent = nullptr);
    ScanScreenState *state() const { return m_state; }
    QListWidget *deviceList() const { return m_list; }
    QPushButton *scanButton() const { return m_scan; }
    QLabel *notice() const { return m_notice; }
    // Stores the device of that row and closes.
    void choose(int row);

private:
    ScanScreenState *m_state = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_scan = nullptr;
    QLabel *m_notice = nullptr;
    void redraw();
};
