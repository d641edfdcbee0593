#pragma once
#include <QLabel>

// One line of plain text, centred, measured and drawn as a single run of
// glyphs. A QLabel works out where the line may break, and for Thai text that
// loads the line-break dictionary (some 10 ms): the first window uses this
// so it shows before that load.
class LineLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LineLabel(const QString &text = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
};
