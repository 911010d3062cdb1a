#pragma once

#include "CDirectRig.h"

#include "FaultRules.h"
#include "Transcript.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// Lines the program sent, and waits on them.
std::vector<sim::Transcript::Entry> FromProgram(const sim::Transcript& transcript);
std::vector<sim::Transcript::Entry> Matching(const std::vector<sim::Transcript::Entry>& entries,
                                             const sim::Transcript::Match& match);
sim::Transcript::Match IsLine(const std::string& line);
// "K", the mask and its complement.
sim::Transcript::Match IsKeyLine(quint8 mask);
size_t CountOf(const sim::Transcript& transcript, const sim::Transcript::Match& match);
bool WaitCount(const sim::Transcript& transcript, const sim::Transcript::Match& match, size_t n,
               std::chrono::milliseconds bound);

// The key of an output of the rig's session.
quint32 OutputKey(quint8 address, quint8 item);
quint32 WholeBusKey();

// Scans the whole bus and waits for its end; the polled addresses in order, the closing one last.
QList<int> ScanBus(CDirectRig& rig);
void ScanSampleBus(CDirectRig& rig);
// A session logged in on the sample bus with these timings, and scanned.
std::unique_ptr<CDirectRig> ScannedSampleRig(const CCommTiming& timing);
// The same, a state reply given up after stateReply.
std::unique_ptr<CDirectRig> ScannedSampleRig(std::chrono::milliseconds stateReply = CCommTiming().stateReply);
// Reads one output's state: the state the session reported, or -1 when it reported none.
int ReadOutput(CDirectRig& rig, quint32 key);
// Switches one output and waits for the job's end.
void SwitchOutput(CDirectRig& rig, quint32 key);
// Without a login a job ends at once: a whole-bus scan stops at 0xFF without a line to the clock.
void ExpectJobFailsAtOnce(CDirectRig& rig);

// A fault for the occurrence-th line that begins with match (0: every such line).
sim::FaultRule Rule(sim::Fault kind, const std::string& match, int occurrence = 1,
                    std::chrono::milliseconds duration = std::chrono::milliseconds(0),
                    const std::string& bytes = {});
