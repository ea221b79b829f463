#pragma once

#include <string>

#include "engine/Routine.h"

enum class SystemInitializationStatus { NotInitialized = 0, Initializing = 1, Initialized = 2, Error = 3 };

// One step of the start-up chain. The step's routine does its work and ends; its status, set by the step
// (often later, from a platform callback), tells the chain when it may go on.
class SystemInitializationHandler {
public:
    SystemInitializationHandler(std::string name, bool stopInitializationChainOnError)
        : name(std::move(name)), stopInitializationChainOnError(stopInitializationChainOnError) {}
    virtual ~SystemInitializationHandler() = default;
    SystemInitializationHandler(const SystemInitializationHandler&) = delete;
    SystemInitializationHandler& operator=(const SystemInitializationHandler&) = delete;

    virtual engine::Routine Initialize() = 0;
    virtual void BeforeInitialize() {
        SetSystemInitializationStatus(SystemInitializationStatus::Initializing);
    }
    virtual void AfterInitialize() {}

    // The step as loaded: not run yet.
    void OnEnable() { SetSystemInitializationStatus(SystemInitializationStatus::NotInitialized); }

    const std::string& GetName() const { return name; }
    SystemInitializationStatus GetSystemInitializationStatus() const { return initializationStatus; }
    bool IsInitializing() const { return initializationStatus == SystemInitializationStatus::Initializing; }
    bool IsInitialized() const { return initializationStatus == SystemInitializationStatus::Initialized; }
    bool HasErrorDuringInitialization() const {
        return initializationStatus == SystemInitializationStatus::Error;
    }
    bool IsStopInitializationChainOnError() const { return stopInitializationChainOnError; }
    // Done, one way or the other: the chain waits for this.
    bool IsFinished() const { return IsInitialized() || HasErrorDuringInitialization(); }

protected:
    void SetSystemInitializationStatus(SystemInitializationStatus status) { initializationStatus = status; }

private:
    std::string name;
    bool stopInitializationChainOnError;
    SystemInitializationStatus initializationStatus = SystemInitializationStatus::NotInitialized;
};
