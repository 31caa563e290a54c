// Runs the Qt event loop and returns its exit code.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int code = app.exec();
    return code;
}
