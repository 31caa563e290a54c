// Blocks in a local event loop, then handles pending events, then runs a dialog.
void Hub::ask()
{
    QEventLoop loop;
    loop.exec();
    QCoreApplication::processEvents();
    dialog->exec();
}
