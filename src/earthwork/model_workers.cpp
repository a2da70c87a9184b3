#include "earthwork/model_workers.h"

#include <cstdio>
#include <exception>
#include <vector>

#include "earthwork/dispatch.h"
#include "earthwork/model_params.h"

namespace norvax {

int ModelWorker(const ModelJob* job) {
    RunModelOperation(job->points, job->count, job->outlineX, job->outlineY, job->outlineZ, job->outlineCount,
                      *job->params, job->preceding);
    return 0;
}

int ModelWorkerNet(const ModelJobNet* job) {
    ModelParams record{};
    ModelParamsFromNet(*job->params, record);
    SettleModelRecord(record);
    const ModelJob native{job->points,   job->count,        job->outlineX, job->outlineY,
                          job->outlineZ, job->outlineCount, &record,        job->preceding};
    return ModelWorker(&native);
}

std::thread StartStdThread(std::function<void()> procedure) { return std::thread(std::move(procedure)); }

namespace {

// An exception escaping a thread would end the host's process; it ends only its block.
void RunGuarded(const std::function<void(int)>& block, int k) {
    try {
        block(k);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "modeller worker %d stopped: %s\n", k, error.what());
    }
}

}  // namespace

void RunBlocksOnThreads(int count, const std::function<void(int)>& block, const ThreadStarter& start) {
    std::vector<std::thread> threads;
    threads.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int k = 0; k < count; ++k) {
        try {
            threads.push_back(start([&block, k] { RunGuarded(block, k); }));
        } catch (const std::exception&) {
            // No thread (std::system_error, or no memory for its procedure). The blocks are
            // disjoint, so this one can run here beside the threads already started.
            RunGuarded(block, k);
        }
    }
    for (std::thread& thread : threads)
        if (thread.joinable()) thread.join();
}

void RunJobsOnThreads(const ModelJob* jobs, int count, const ThreadStarter& start) {
    RunBlocksOnThreads(count, [jobs](int k) { ModelWorker(&jobs[k]); }, start);
}

void RunJobsOnThreads(const ModelJobNet* jobs, int count, const ThreadStarter& start) {
    RunBlocksOnThreads(count, [jobs](int k) { ModelWorkerNet(&jobs[k]); }, start);
}

}  // namespace norvax
