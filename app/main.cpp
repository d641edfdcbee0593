#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(qtTrId("app.Title"));
    label.show();
    return app.exec();
}
