#pragma once
#include "SplashView.h"

class SplashScreenState;

// The first page: SplashView laid out over SplashScreenState, which signs a
// remembered user in silently after 3 s or moves on to the sign-in screen.
class SplashScreen : public SplashView
{
    Q_OBJECT
public:
    explicit SplashScreen(QWidget *parent = nullptr);

    // Gives a start page already on screen (drawn before the rest of the app
    // was loaded) its logic, and starts it.
    static SplashScreenState *attach(SplashView *view);

    SplashScreenState *state() const;
    bool greetingShown() const;

private:
    class Logic;
    Logic *m_logic = nullptr;
};
