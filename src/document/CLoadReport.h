#pragma once

// How a job file load ended. A load that stops early keeps what was read before the fault.
struct CLoadReport {
    enum class Outcome {
        Complete,      // read to its end (or its "EOF" section)
        StoppedEarly,  // a structural fault ended the load
        HeaderRefused, // the header checks refused the file: the job must become a new one
    };

    Outcome outcome = Outcome::Complete;
    int nRecord =
        0; // the record (counting BUSITEM and GROUP records from 1) at which it stopped; 0 outside one
    int nLine = 0; // the last line read

    bool IsComplete() const { return outcome == Outcome::Complete; }
};
