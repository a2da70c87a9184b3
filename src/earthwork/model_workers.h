#pragma once

#include <cstdint>
#include <functional>
#include <thread>

#include "norvaxlib2.h"

// Worker threads of the modeller: each runs the per-point step of one operation on its own block
// of a point list, while the record and the outline, settled beforehand on the starting thread,
// are only read.
namespace norvax {

// The block of one worker.
struct ModelJob {
    Vec3f* points;  // placed so that the block's first point is element 1
    int32_t count;
    const double* outlineX;
    const double* outlineY;
    const double* outlineZ;
    int32_t outlineCount;
    const ModelParams* params;
    // Records of the list before the block, points[1 - preceding .. 0]: the worker reads their x
    // and y (RunModelOperation) and writes none of them.
    int32_t preceding;
};

// Tag of every .NET block; nothing reads it.
inline constexpr int8_t ModelJobNetTag = 100;

// The block of a worker that reads the host's .NET record.
struct ModelJobNet {
    int8_t tag;
    Vec3f* points;
    int32_t count;
    const double* outlineX;
    const double* outlineY;
    const double* outlineZ;
    int32_t outlineCount;
    const ModelParamsNet* params;
    int32_t preceding;  // as in ModelJob
};

// The per-point step of the job's operation on its block. Returns the thread's exit code, 0,
// which nobody reads. Whoever starts it has made the settle step.
int ModelWorker(const ModelJob* job);

// ModelWorker on a record of its own converted from the job's .NET record, with the record
// writes of the settle step made in that record (the outline's were made by the starter).
int ModelWorkerNet(const ModelJobNet* job);

// Starts a thread on a procedure; throws (std::system_error) when no thread can be started.
using ThreadStarter = std::function<std::thread(std::function<void()>)>;

// The starter of std::thread itself.
std::thread StartStdThread(std::function<void()> procedure);

// Runs block(0..count - 1), each on a thread of its own, started in block order. A block whose
// thread cannot be started runs at once on the calling thread. Returns when every block has
// ended: every started thread is joined. An exception that leaves a block ends that block only
// (its message on standard error); it never ends the process.
void RunBlocksOnThreads(int count, const std::function<void(int)>& block,
                        const ThreadStarter& start = StartStdThread);

// The jobs on threads of ModelWorker, or of ModelWorkerNet for .NET jobs.
void RunJobsOnThreads(const ModelJob* jobs, int count, const ThreadStarter& start = StartStdThread);
void RunJobsOnThreads(const ModelJobNet* jobs, int count, const ThreadStarter& start = StartStdThread);

}  // namespace norvax
