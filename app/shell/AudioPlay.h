#pragma once
#include <QString>
#include <qcorotask.h>

// Short sounds through one shared player (in the media module, loaded with
// the first sound): a new sound ends the one playing. Each completes with
// true once the sound has started and false when it could not (no audio
// device, missing asset, no media module); none of them throws.
class AudioPlay
{
public:
    // `asset` is a path below the asset root, e.g. "sounds/barcode.wav".
    static QCoro::Task<bool> play(QString asset);

    static QCoro::Task<bool> playAlarm();
    static QCoro::Task<bool> playBarCode();
    static QCoro::Task<bool> playCashDrawer();
    static QCoro::Task<bool> playChime();
    static QCoro::Task<bool> playLogin();
};
