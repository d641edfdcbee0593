#pragma once
// Placement shared by the administration editors: at most `maxWidth` wide,
// at the middle of the window's right edge when the window is wider than
// 420, else in its centre; a click outside does not close them.

class QDialog;
class QWidget;

void placeAdminDialog(QDialog *dialog, QWidget *anchor, int maxWidth, int maxHeight = 840);
