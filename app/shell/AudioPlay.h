#pragma once
#include <QString>
#include <qcorotask.h>

class QSoundEffect;

// Short sounds through one shared player: a new sound ends the one playing.
// Each completes with true once the sound has started and false when it
// could not (no audio device, missing asset); none of them throws.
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

    static QSoundEffect *effectsPlayer();
};
