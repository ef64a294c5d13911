#pragma once

#include <QString>
#include <QThread>

namespace tarnwick {

// The common frame of every worker: the body runs once on the worker's own thread, and any
// failure it does not catch itself ends the run with `error` carrying the failure's message.
// Each worker declares its own `finished(result)`, which is its result signal and has nothing
// to do with QThread::finished(), the end of the thread.
class WorkerThread : public QThread {
    Q_OBJECT
public:
    explicit WorkerThread(QObject* parent = nullptr);

signals:
    void error(const QString& message);

protected:
    virtual void body() = 0;

private:
    void run() final;
};

// A UTF-8 text from the layers below as a QString.
QString to_qstring(const std::string& text);

}  // namespace tarnwick
