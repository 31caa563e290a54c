// Blocks the calling thread with sleeps and a bounded connect wait.
void Link::pause()
{
    QThread::msleep(32);
}

void Link::open()
{
    if (!socket.waitForConnected(2754))
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}
