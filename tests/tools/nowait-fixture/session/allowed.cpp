// None of these waits: QThread::msleep(100) is gone, as is loop.exec().
void Allowed::run()
{
    list.waitForPassword(settings);
    system.execIdentify();
    qCDebug(lcSession) << "no processEvents() here, nor waitForConnected(";
    const QChar quote = QLatin1Char('"'); sendQueue.append(QStringLiteral("SET A:1"));
    timer.start(100);
}

// Runs on the render thread, and says so.
void Allowed::afterSwap()
{
    QThread::usleep(restUs); // off the user-interface thread
}
