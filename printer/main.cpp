// brontel-printer: a stand-in ESC/POS network printer for the demo and tests.
#include "PrinterServer.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QHostAddress>
#include <QTextStream>

// Bad arguments end with 2 and a failed bind with 1, each after a line on stderr; otherwise the
// result is that of the event loop. The arguments are checked before a socket is opened, but the
// output folder is created as part of those checks, so it can exist even when the bind then fails.
int main(int argc, char *argv[])
{
    // Drawing text lines needs fonts but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen while this object is built, so the variable must be set before
    // this line.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brontel-printer"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Receives ESC/POS jobs and writes each as a PNG and a command log."));
    cli.addHelpOption();
    QCommandLineOption listenOpt(QStringLiteral("listen"), QStringLiteral("Address and port (port 0 picks a free one)."),
                                 QStringLiteral("host:port"), QStringLiteral("127.0.0.2:9100"));
    QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("Folder for the printed jobs."), QStringLiteral("dir"));
    QCommandLineOption paperOpt(QStringLiteral("paper"), QStringLiteral("Paper width in dots (0: from the job)."),
                                QStringLiteral("dots"), QStringLiteral("0"));
    // The default of -1 is the same as in PrinterServer::Options; 0 would be a byte count of its
    // own.
    QCommandLineOption dropOpt(QStringLiteral("drop-after"),
                               QStringLiteral("Drop every connection after this many bytes (to test failures)."),
                               QStringLiteral("bytes"), QStringLiteral("-1"));
    QCommandLineOption stallOpt(QStringLiteral("stall-after"),
                                QStringLiteral("Process this many bytes of every job, then stall and reset the "
                                               "connection --stall-ms later, the job lost (paper out, then a reset)."),
                                QStringLiteral("bytes"), QStringLiteral("-1"));
    QCommandLineOption stallMsOpt(QStringLiteral("stall-ms"), QStringLiteral("How long a stall lasts before the reset."),
                                  QStringLiteral("ms"), QStringLiteral("1000"));
    QCommandLineOption resetOpt(QStringLiteral("reset-on-close"),
                                QStringLiteral("Reset the connection when a job ends (a status request or the "
                                               "sender's close) instead of printing it."));
    QCommandLineOption resetAnsweredOpt(QStringLiteral("reset-after-answer"),
                                        QStringLiteral("Answer a status request, then reset the connection: the "
                                                       "job is printed, the sender's close fails."));
    QCommandLineOption closeAnsweredOpt(QStringLiteral("close-after-answer"),
                                        QStringLiteral("Answer a status request and close the connection with the "
                                                       "answer: the job is printed, the sender sees the close."));
    QCommandLineOption silentOpt(QStringLiteral("no-status"),
                                 QStringLiteral("Never answer a status request (GS r)."));
    QCommandLineOption oneOpt(QStringLiteral("one-connection"),
                              QStringLiteral("Serve one connection at a time, refusing others while it is open."));
    QCommandLineOption asbOpt(QStringLiteral("auto-status"),
                              QStringLiteral("Automatic status back on: a 4-byte status block when a connection "
                                             "opens and when the status changes."));
    QCommandLineOption paperOutOpt(QStringLiteral("paper-out"),
                                   QStringLiteral("The paper has run out: every status answer says so."));
    QCommandLineOption rateOpt(QStringLiteral("bytes-per-ms"),
                               QStringLiteral("Print this many bytes per millisecond (0: at once); a status request "
                                              "is answered when the paper reaches it."),
                               QStringLiteral("n"), QStringLiteral("0"));
    QCommandLineOption offOpt(QStringLiteral("off"),
                              QStringLiteral("Switched off: nothing at the address answers a connection (it times "
                                             "out), unlike a refusal, which a printer that is on gives."));
    cli.addOptions({listenOpt, outOpt, paperOpt, dropOpt, stallOpt, stallMsOpt, resetOpt, resetAnsweredOpt, closeAnsweredOpt, silentOpt, oneOpt, asbOpt,
                    paperOutOpt, rateOpt, offOpt});
    // Prints the help or reports an unknown option and ends the process itself, so the code below
    // sees options that parsed. The options must be added before this call.
    cli.process(app);

    QTextStream err(stderr);
    const QString listen = cli.value(listenOpt);
    // The last colon separates the port, so an IPv6 address keeps its own colons: "::1:9100" gives
    // the host "::1" and port 9100.
    const qsizetype colon = listen.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    // The host must not be empty: for ":9100" the colon is at 0, and with no colon at all it is
    // -1. Both leave portOk false and the host null, which the check below refuses.
    const int port = colon > 0 ? listen.mid(colon + 1).toInt(&portOk) : -1;
    const QHostAddress host(colon > 0 ? listen.left(colon) : QString());
    // QHostAddress parses addresses and looks up no names, so "localhost" ends here as null. The
    // range check must stay ahead of the quint16 casts below, where 65536 would wrap to 0 and ask
    // for a free port.
    if (host.isNull() || !portOk || port < 0 || port > 65535) {
        err << "brontel-printer: --listen wants an IP address and a port, e.g. 127.0.0.2:9100" << Qt::endl;
        return 2;
    }
    if (!cli.isSet(outOpt)) {
        err << "brontel-printer: --out DIR is required" << Qt::endl;
        return 2;
    }
    QDir out(cli.value(outOpt));
    // Creates the folder itself with its missing parents, and succeeds when it is already there.
    if (!out.mkpath(QStringLiteral("."))) {
        err << "brontel-printer: cannot create " << out.path() << Qt::endl;
        return 2;
    }

    PrinterServer::Options options;
    // Made absolute once, so the folder no longer depends on the current directory: "jobs" given
    // in /tmp becomes /tmp/jobs.
    options.outDir = QDir(out.absolutePath());
    // toInt gives 0 for text that is no number, and a negative width is raised to 0, so both mean
    // the width comes from the job.
    options.paperDots = qMax(0, cli.value(paperOpt).toInt());
    options.dropAfter = cli.value(dropOpt).toLongLong();
    options.stallAfter = cli.value(stallOpt).toLongLong();
    options.stallMs = qMax(0, cli.value(stallMsOpt).toInt());
    options.resetOnClose = cli.isSet(resetOpt);
    options.resetAfterAnswer = cli.isSet(resetAnsweredOpt);
    options.closeAfterAnswer = cli.isSet(closeAnsweredOpt);
    // The switch is negative and the field positive, hence the inversion: without --no-status the
    // printer answers.
    options.answerStatus = !cli.isSet(silentOpt);
    options.oneConnection = cli.isSet(oneOpt);
    options.autoStatus = cli.isSet(asbOpt);
    options.paperOut = cli.isSet(paperOutOpt);
    options.bytesPerMs = qMax(0, cli.value(rateOpt).toInt());
    // No PrinterServer is made here, so the options above have no effect, though --out was still
    // required. The event loop only keeps the process alive, and with it the hold on the port.
    if (cli.isSet(offOpt)) {
        const int bound = PrinterServer::listenSwitchedOff(host, quint16(port));
        if (bound < 0) {
            err << "brontel-printer: cannot listen on " << listen << Qt::endl;
            return 1;
        }
        // Same form as the line printed when switched on, so a caller reads the port the same way.
        // Qt::endl flushes, which gets the line through a pipe before exec() blocks.
        QTextStream(stdout) << "listening " << host.toString() << ":" << bound << Qt::endl;
        return app.exec();
    }
    // Lives on the stack of main, after app, so it is destroyed before the application object it
    // depends on.
    PrinterServer server(options);
    if (!server.listen(host, quint16(port))) {
        err << "brontel-printer: cannot listen on " << listen << ": " << server.errorString() << Qt::endl;
        return 1;
    }
    // Tests read this line to learn the port when they asked for port 0.
    QTextStream(stdout) << "listening " << host.toString() << ":" << server.port() << Qt::endl;
    // Connections are handled from this loop. One made between listen() and here waits in the
    // system's queue, so a client may connect as soon as it has read the port.
    return app.exec();
}
