/*
 * Checks the locks by trying them from a second thread while the first holds them, and the Thread
 * wrapper by counting how often its routine runs.
 */
#include "foundation/Locks.h"
#include "foundation/Thread.h"
#include "support/Test.h"

using namespace BRV::Utilities;

namespace {

std::string TryFromAnotherThread(ILockObject& object)
{
    std::string text;
    // The owner could enter a recursive lock again, so the attempt needs its own thread. An empty
    // text means that the lock was acquired; the guard releases it before the thread ends.
    std::thread([&] { text = Thrown([&] { const Lock guard(object, 10); }); }).join();
    return text;
}

}  // namespace

TEST(Locks, TimeOutWhileHeldAndAreFreeAfterTheScope)
{
    CriticalSection section;
    Mutex mutex("LumaroLocksTest");
    {
        const Lock first(section), again(section, 0), second(mutex);
        EXPECT_EQ(TryFromAnotherThread(section), "CriticalSection::TryLock is time out.");
        EXPECT_EQ(TryFromAnotherThread(mutex), "Mutex::TryLock is time out.");
    }
    EXPECT_EQ(TryFromAnotherThread(section), "");

    std::thread([&] { mutex.Lock(); }).join();
    EXPECT_EQ(TryFromAnotherThread(mutex), "") << "an abandoned mutex counts as acquired";
}

TEST(Locks, NonRecursiveMutexRefusesItsOwner)
{
    NonRecursiveMutex mutex;
    {
        const Lock guard(mutex);
        EXPECT_THAT(Thrown([&] { mutex.Lock(); }), HasSubstr("resource deadlock would occur"));
        EXPECT_NE(TryFromAnotherThread(mutex), "");
    }
    EXPECT_EQ(TryFromAnotherThread(mutex), "");
}

TEST(Thread, RunsOnlyWhenStartedAndContainsExceptions)
{
    int runs = 0;
    const auto routine = [&] {
        ++runs;
        throw std::runtime_error("out of the routine");
    };
    std::make_unique<Thread>(routine).reset();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(Thread(routine).Start());
    // The temporary Thread is destroyed by the end of the line above, and the routine must have
    // finished by then.
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(TakeLog(), HasSubstr("exception(out of the routine)"));
}
