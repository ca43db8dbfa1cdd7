// Every line the plug-in writes to its log, by category and text (a printf format where it fills
// something in). The plug-in writes from these entries alone, the player's guide shows each of
// them, and a test holds the two together, so that a reworded line cannot leave the guide behind.
#pragma once

#include <array>
#include <cstddef>

#include "core/log.h"

namespace Plugin {

// How every line about an executable that is not the one the binding is written for begins.
#define VEILORA_EXECUTABLE_MISMATCH "The game's executable does not match runtime 1.5.97: "

// Callers pass a member to WriteLog. With arguments, Checked holds the format against their types
// while compiling: %s takes a char pointer, %hhu an unsigned char, %lu an unsigned long, and a
// near type such as unsigned int for %lu does not build. Without arguments the text is printed as
// it stands, a bare conversion included. Members must be LogEntry objects alone, or the size check
// below fails.
struct LogCatalogue {
    // At every game start, in the order the guide shows them.
    LogEntry hostVersion{"SKSE", "Running SKSE version %s."};
    LogEntry normalExecutableFound{"PLUGIN",
                                   "Game executable of runtime 1.5.97 found: a normal executable."};
    LogEntry steamExecutableFound{"PLUGIN",
                                  "Game executable of runtime 1.5.97 found: the Steam executable "
                                  "(it has a section \".bind\")."};
    LogEntry configUnreadable{"WARNING",
                              "Configuration file %s cannot be read; the default values are used "
                              "and the file is left as it is."};
    LogEntry configFolderShut{"WARNING",
                              "Configuration file %s cannot be looked for: Veilora has no "
                              "permission to open the folder %s. The default values are used and "
                              "nothing is written."};
    LogEntry configNulByte{"WARNING",
                           "Configuration file %s holds a NUL byte on line %lu; what follows it is "
                           "not read and the file is not rewritten."};
    // All three fill-ins are texts, so a default that is a number or a switch must be turned into
    // text before the call.
    LogEntry optionNotFound{"CONFIG",
                            "Configuration option '%s:%s' not found. Using default value '%s'."};
    LogEntry optionInvalid{
        "CONFIG", "Configuration option '%s:%s' has an invalid value. Using default value '%s'."};
    LogEntry configNotOpenedForWriting{
        "WARNING", "Configuration file %s cannot be opened for writing; it is left as it was."};
    LogEntry configNoCopy{
        "WARNING", "Configuration file %s is left as it was: no copy of it could be made in %s."};
    LogEntry configNotWritten{"WARNING",
                              "Configuration file %s could not be written; it is left as it was."};
    // Tells of a change found before Veilora wrote, so the other program's text is whole;
    // configWrittenMeanwhile is for one that overlapped the write, where the two texts may be
    // mixed.
    LogEntry configChanged{
        "WARNING",
        "Configuration file %s changed while the game started (another program saved it); it is "
        "left as that program wrote it, and the missing keys are added at the next start."};
    LogEntry configNotReadAgain{"WARNING",
                                "Configuration file %s could not be read again before Veilora "
                                "wrote it; it is left as it was, and the missing keys are added "
                                "at the next start."};
    LogEntry configWrittenMeanwhile{
        "WARNING",
        "Configuration file %s was written by another program while Veilora wrote it: it holds "
        "that program's text, maybe mixed with Veilora's, and is left as it is. Open it and check "
        "its text; if it is not as you want it, save it again. Keys it lacks are added at the "
        "next start."};
    // For a file that existed before the write, so there is an earlier text to put back. A file
    // Veilora had just made has none, and configNewFileCutMeanwhile reports its removal instead.
    LogEntry configCutMeanwhile{"WARNING",
                                "Configuration file %s was cut short by another program just "
                                "after Veilora wrote it: Veilora put your text back as it was, and "
                                "the missing keys are added at the next start."};
    LogEntry configNewFileCutMeanwhile{
        "WARNING",
        "Configuration file %s was cut short by another program just after Veilora made it: "
        "Veilora removed it, and writes it whole at the next start."};
    LogEntry configNotCheckedBack{"WARNING",
                                  "Configuration file %s was written, but could not be read back "
                                  "to check it. Open it and check its text."};
    // In this and the next copy lines the first text is the configuration file and the second the
    // copy. Both are char pointers, so Fits cannot notice them swapped.
    LogEntry configCopyReadOnly{
        "WARNING",
        "Configuration file %s is not rewritten: %s, an older copy of it left by an earlier "
        "write, is read-only, so Veilora does not delete it. Delete it, and the missing keys are "
        "added at the next start."};
    LogEntry configCopyHoldsLines{
        "WARNING",
        "Configuration file %s is not rewritten: %s, left by an earlier write, holds lines that "
        "the file lacks. Copy into the file those you want to keep, then delete the copy."};
    LogEntry configCopyNotAFile{
        "WARNING",
        "Configuration file %s is not rewritten: %s, where a copy of it is kept while it is "
        "written, is a folder or something else than a file. Move it away, and the missing keys "
        "are added at the next start."};
    LogEntry configCopyUnreadable{"WARNING",
                                  "Configuration file %s is not rewritten: %s, left by an earlier "
                                  "write, cannot be read to compare it with the file. Close any "
                                  "program that holds it; it is compared again at the next start."};
    LogEntry configCopyNotRemoved{"WARNING",
                                  "Configuration file %s: %s, the copy of its earlier text made "
                                  "for the write, could not be removed; you may delete it."};
    // Can be written although memory ran out, because WriteLog formats into a fixed buffer and
    // allocates nothing.
    LogEntry configOutOfMemory{"WARNING",
                               "Configuration file %s is left as it was: memory ran out while the "
                               "missing keys were added; they are added at the next start."};
    // Written once MissingMember found nothing missing, before the listener is registered. The
    // call casts the address to unsigned long long to fit %llX on every build; 0x1A2B3C00 is
    // padded to 0x000000001A2B3C00.
    LogEntry instanceCreated{"PLUGIN", "Plugin instance successfully created at 0x%016llX."};
    LogEntry pluginHandle{"PLUGIN", "Handle: %lu"};
    LogEntry pluginVersion{"PLUGIN", "Version: %s"};
    // Written as soon as Listen succeeds, before the script registrar is added, so
    // outOfMemoryWhileRegistering can still follow it.
    LogEntry listenerRegistered{"LISTENER", "SKSE listener successfully registered."};
    LogEntry uiFunctionsOverridden{"PAPYRUS", "UI functions successfully overridden."};
    // OnMessage writes this when Detect gave a version text, and tavrelVersionUnverified when that
    // text is empty; start-up goes on either way.
    LogEntry tavrelDetected{"TAVREL", "Detected -> %s"};
    LogEntry tavrelVersionUnverified{"WARNING", "Tavrel version could not be verified."};
    // The first number is the size of threadMap, the second that of threadFormIDs: 14 entries
    // against 15 read 14/15. They decide nothing: the event handler is added whatever they are.
    LogEntry threadsDetected{"TAVREL", "Detected threads: %lu/%lu"};
    LogEntry eventHandlersAdded{"EVENT", "Event handlers successfully added."};
    // Once the game's objects were checked: at the start, or once the HUD first opens.
    LogEntry gameObjectsConfirmed{
        "PLUGIN",
        "Game objects of runtime 1.5.97 confirmed: the player controls, their 13 handlers, the "
        "HUD menu and the UI string holder's \"HUD Menu\"."};

    // During scenes.
    LogEntry sceneStarted{"TAVREL", "Detected player starting an animation at thread %hhu (%s)."};
    LogEntry sceneEnded{"TAVREL", "Detected player ending an animation at thread %hhu (%s)."};
    LogEntry startDuringScene{"WARNING",
                              "Detected player starting an animation at thread %hhu (%s) without "
                              "finishing a previous one."};
    LogEntry endWithoutScene{
        "WARNING", "Detected player ending an animation at thread %hhu (%s) without starting one."};
    LogEntry noActions{"WARNING", "No actions to do!"};
    // Stands where sceneEnded would: a scene's end event does not come once its game is left, so
    // Instance::OnGameChange passes on the host's message before the load instead.
    LogEntry savedGameDuringScene{
        "TAVREL", "A saved game is loading during an animation: HUD and controls restored."};
    LogEntry newGameDuringScene{
        "TAVREL", "A new game is starting during an animation: HUD and controls restored."};
    // Nothing was taken yet at this point, so there is nothing to give back. hudValuesKept is the
    // counterpart at the end, where values already taken are held for a later try.
    LogEntry hudMovieMissingAtStart{"WARNING",
                                    "HUD movie not available; HUD elements left as they are."};
    LogEntry controlsMissingAtStart{"WARNING",
                                    "Player controls not available; controls left as they are."};
    LogEntry handlersMissingAtStart{
        "WARNING",
        "Player controls not available: %s. These stay as the game sets them, during the scene "
        "and after it; if this shows at every scene, report it with the log."};
    LogEntry hudValuesKept{"WARNING",
                           "HUD movie not available; %lu HUD values kept to give back at the next "
                           "end of an animation or the next load."};
    LogEntry controlsKept{"WARNING",
                          "Player controls not available; %lu controls kept to enable at the next "
                          "end of an animation or the next load."};

    // Errors.
    LogEntry otherFailure{"ERROR", "%s"};
    // CheckHost compares for equality, so a newer runtime is refused like an older one. Query logs
    // the line and keeps its address in hostServices.refusal; if the host calls Load all the same,
    // Load writes it again.
    LogEntry gameVersionIncompatible{"ERROR", "Game version is not compatible."};
    // OnMessage looks for the framework once, when the second start-up message arrives, and does
    // not try again. No sink is added after this line. It is left out when GameDoesNotMatch is
    // true, since a wrong game object may be the cause.
    LogEntry tavrelNotDetected{"ERROR", "Tavrel not detected, plugin disabled."};
    LogEntry noPluginHandle{"ERROR", "SKSE failed to assign a plugin handle."};
    LogEntry noMessagingService{"ERROR", "Failed to acquire SKSE messaging interface."};
    // Version 1 is refused and 2 accepted. The pointer is already stored by then, but Load stops
    // at the refusal before it is used.
    LogEntry messagingServiceTooOld{"ERROR", "SKSE messaging interface is too old."};
    LogEntry noScriptService{"ERROR", "Failed to acquire SKSE Papyrus interface."};
    LogEntry scriptServiceTooOld{"ERROR", "SKSE Papyrus interface is too old."};
    // The host holds no listener in this case, so the load may fail: Publication withdraws the
    // instance first, then the instance is destroyed.
    LogEntry listenerRefused{"ERROR", "Failed to register SKSE listener."};
    // Has two outcomes. If Listen ran out of memory, the load fails. If AddRegistrar did, the host
    // already holds the listener, so the load succeeds with the instance withdrawn;
    // listenerRegistered then stands above this line.
    LogEntry outOfMemoryWhileRegistering{"ERROR", "Out of memory while registering with SKSE."};
    LogEntry configNotPutBack{
        "ERROR", "Configuration file %s could not be written nor put back; your text is in %s."};
    LogEntry instanceNotCreated{"ERROR", "Failed to create plugin instance."};
    // Also covers a configuration that was built but is not complete. MissingMember returns the
    // first gap it meets, so this line says nothing about the event source, event handler or HUD.
    LogEntry configNotCreated{"ERROR", "Failed to create plugin's configuration."};
    // The load must stop here, because OnMessage later calls AddSink through this pointer without
    // testing it.
    LogEntry noModEventSource{"ERROR", "Failed to acquire mod event dispatcher."};
    LogEntry eventHandlerNotCreated{"ERROR", "Failed to create plugin's Tavrel event handler."};
    LogEntry hudNotCreated{"ERROR", "Failed to create plugin's HUD manager."};
    LogEntry noGameBinding{"ERROR", "No game binding in this process; plugin disabled."};
    // The executable the binding was not chosen for, after noGameBinding.
    LogEntry productVersionMismatch{
        "ERROR", VEILORA_EXECUTABLE_MISMATCH "its ProductVersion text is \"%s\"."};
    LogEntry storeExecutable{"ERROR", VEILORA_EXECUTABLE_MISMATCH
                             "it has a section \".xbld\" (the Windows Store build)."};
    LogEntry packedExecutable{
        "ERROR", VEILORA_EXECUTABLE_MISMATCH "it has a section \"UPX0\" (a packed executable)."};
    LogEntry noVersionResource{"ERROR", VEILORA_EXECUTABLE_MISMATCH "it has no version resource."};
    LogEntry noProductVersion{"ERROR", VEILORA_EXECUTABLE_MISMATCH
                              "its version resource has no ProductVersion text in 040904B0."};
    LogEntry versionOutsideImage{
        "ERROR", VEILORA_EXECUTABLE_MISMATCH "its version resource lies outside its image."};
    LogEntry headersOutsideImage{"ERROR",
                                 VEILORA_EXECUTABLE_MISMATCH "its headers reach past its image."};
    LogEntry notAnExecutable{
        "ERROR", VEILORA_EXECUTABLE_MISMATCH "the main program is no 64-bit Windows executable."};
    // Takes an unsigned int, so a 64-bit offset has to be narrowed by the caller. Leading zeros
    // fill eight digits: 0x12AB40 reads 0x0012AB40.
    LogEntry codeOffsetInNoSection{"ERROR", VEILORA_EXECUTABLE_MISMATCH
                                   "the code offset 0x%08X lies in no section of its image."};
    // The offset comes first, then the section's name; swapped, the call does not build. Code is
    // held to the execute flag, data below to the write flag.
    LogEntry codeOffsetNotExecutable{
        "ERROR", VEILORA_EXECUTABLE_MISMATCH
        "the code offset 0x%08X lies in the section \"%s\", which has no execute flag."};
    LogEntry dataOffsetInNoSection{"ERROR", VEILORA_EXECUTABLE_MISMATCH
                                   "the data offset 0x%08X lies in no section of its image."};
    LogEntry dataOffsetNotWritable{
        "ERROR", VEILORA_EXECUTABLE_MISMATCH
        "the data offset 0x%08X lies in the section \"%s\", which has no write flag."};
    // An object of the game found wrong by its check, while the game runs: one that lies
    // elsewhere than on the way to the menus, and one that lies on it.
    LogEntry objectMismatch{"ERROR", VEILORA_EXECUTABLE_MISMATCH
                            "%s. Veilora hides and disables nothing more for the rest of the "
                            "game; scripts' UI calls still reach the menus."};
    // The format adds the full stop after the filled-in fact. This line can follow objectMismatch,
    // when a fact on the way to the menus fails later, because what scripts get changes with it.
    LogEntry menuMismatch{"ERROR", VEILORA_EXECUTABLE_MISMATCH
                          "%s. Veilora hides and disables nothing more for the rest of the game, "
                          "and scripts' UI calls reach no menu: they get 0, false or an empty "
                          "text, as for a menu that is not open."};
    LogEntry uiFunctionNotOverridden{"ERROR", "Failed to override UI function %s."};
    // OnHostMessage writes it for a thrown object that is no std::exception; one that is goes to
    // otherFailure with its what() text. Neither is passed on to the host.
    LogEntry unknownHostMessageFailure{"ERROR", "Unknown failure while handling a host message."};
    LogEntry outOfMemoryForModEvent{
        "ERROR", "Out of memory while handling a mod event; the event was ignored."};
    LogEntry unknownModEventFailure{"ERROR", "Unknown failure while handling a mod event."};
    LogEntry unknownOverrideFailure{"ERROR", "Unknown failure while overriding the UI functions."};

    // Every entry above, for what holds them against the guide.
    static constexpr std::size_t size = 81;
    // Copies the entries in the order of their declaration. A new entry needs its member, its
    // place here and a higher size. The order matters to a search with Shows: otherFailure's %s
    // matches the message of every ERROR line, and it stands before gameVersionIncompatible, so a
    // search that stops at the first match finds otherFailure.
    constexpr std::array<LogEntry, size> All() const {
        return {{hostVersion,
                 normalExecutableFound,
                 steamExecutableFound,
                 configUnreadable,
                 configFolderShut,
                 configNulByte,
                 optionNotFound,
                 optionInvalid,
                 configNotOpenedForWriting,
                 configNoCopy,
                 configNotWritten,
                 configChanged,
                 configNotReadAgain,
                 configWrittenMeanwhile,
                 configCutMeanwhile,
                 configNewFileCutMeanwhile,
                 configNotCheckedBack,
                 configCopyReadOnly,
                 configCopyHoldsLines,
                 configCopyNotAFile,
                 configCopyUnreadable,
                 configCopyNotRemoved,
                 configOutOfMemory,
                 instanceCreated,
                 pluginHandle,
                 pluginVersion,
                 listenerRegistered,
                 uiFunctionsOverridden,
                 tavrelDetected,
                 tavrelVersionUnverified,
                 threadsDetected,
                 eventHandlersAdded,
                 gameObjectsConfirmed,
                 sceneStarted,
                 sceneEnded,
                 startDuringScene,
                 endWithoutScene,
                 noActions,
                 savedGameDuringScene,
                 newGameDuringScene,
                 hudMovieMissingAtStart,
                 controlsMissingAtStart,
                 handlersMissingAtStart,
                 hudValuesKept,
                 controlsKept,
                 otherFailure,
                 gameVersionIncompatible,
                 tavrelNotDetected,
                 noPluginHandle,
                 noMessagingService,
                 messagingServiceTooOld,
                 noScriptService,
                 scriptServiceTooOld,
                 listenerRefused,
                 outOfMemoryWhileRegistering,
                 configNotPutBack,
                 instanceNotCreated,
                 configNotCreated,
                 noModEventSource,
                 eventHandlerNotCreated,
                 hudNotCreated,
                 noGameBinding,
                 productVersionMismatch,
                 storeExecutable,
                 packedExecutable,
                 noVersionResource,
                 noProductVersion,
                 versionOutsideImage,
                 headersOutsideImage,
                 notAnExecutable,
                 codeOffsetInNoSection,
                 codeOffsetNotExecutable,
                 dataOffsetInNoSection,
                 dataOffsetNotWritable,
                 objectMismatch,
                 menuMismatch,
                 uiFunctionNotOverridden,
                 unknownHostMessageFailure,
                 outOfMemoryForModEvent,
                 unknownModEventFailure,
                 unknownOverrideFailure}};
    }
};
// An entry left out of All() changes the count, and the entries are told apart by a test.
static_assert(sizeof(LogCatalogue) == LogCatalogue::size * sizeof(LogEntry));

// Being inline, it has one address across the program and lives until the end, so CheckHost and
// MissingMember can hand out pointers to its entries, and hostServices.refusal can keep one from
// Query to Load. It must stay constexpr, as Checked reads the formats while compiling.
inline constexpr LogCatalogue logLines;

#undef VEILORA_EXECUTABLE_MISMATCH

}  // namespace Plugin
