#pragma once
// Which picture sources the product editor offers on this device, and the
// address of the web image search.

#include "ImageSourceSettings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

class ImageSourceSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ImageSourceSettingsDialog(QWidget *parent = nullptr);

    static ImageSourceFlags loadImageSourceSettings() { return imageSources::load(); }

    QCheckBox *showAll() const { return m_all; }
    QCheckBox *source(int i) const { return m_boxes[i]; }   // gallery, camera, files, web search
    QLineEdit *searchAddress() const { return m_address; }
    // Stores and closes; with every source off it says so and stays open.
    bool doSave();

private:
    void syncAll();
    QCheckBox *m_all = nullptr;
    QCheckBox *m_boxes[4] = {};
    QLineEdit *m_address = nullptr;
};
