#pragma once
#include <QAbstractButton>
#include <QIcon>

// A home-menu tile: a round badge with the entry's icon (loaded from the
// service and drawn white) above its caption.
class QuickAction : public QAbstractButton
{
    Q_OBJECT
public:
    // `iconAddress` empty: `icon` is drawn instead (document-format tiles).
    QuickAction(const QString &label, const QString &iconAddress, const QIcon &icon, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {116, 118}; }
    bool iconLoaded() const { return !m_picture.isNull(); }
    void setLabelSize(int points);
    // The caption's font at the tile's present width: the label size, or
    // smaller when one word of the caption is wider than the tile.
    QFont captionFont() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    QPixmap m_picture;
    QIcon m_icon;
    bool m_loading = false;
    bool m_hovered = false;
    int m_labelSize = 13;
};
