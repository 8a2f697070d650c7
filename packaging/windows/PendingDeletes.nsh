; Windows keeps the files to delete or rename at its next start in the
; Session Manager's PendingFileRenameOperations: a list of pairs, the file
; as "\??\<path>" and what it becomes, empty for a deletion. An uninstall
; during a show puts the screen saver and its tune there; the installer takes
; them out again, so that what it installs outlives the next start.

!include LogicLib.nsh

!define SESSION_MANAGER_KEY "SYSTEM\CurrentControlSet\Control\Session Manager"
!define PENDING_VALUE "PendingFileRenameOperations"
!define NT_PATH_PREFIX "\??\"
; HKEY_LOCAL_MACHINE as the 64-bit handle that the registry calls take:
; 0x80000002 sign-extended.
!define HKLM_HANDLE -2147483646
; KEY_QUERY_VALUE | KEY_SET_VALUE
!define KEY_QUERY_AND_SET 3
!define REG_MULTI_SZ 7
!define ERROR_SUCCESS 0
!define ERROR_FILE_NOT_FOUND 2
!define WCHAR_BYTES 2

Var PendingFile
Var PendingKey
Var PendingStatus
Var PendingType
Var PendingBytes
Var PendingList
Var PendingListEnd
Var PendingKept
Var PendingPair
Var PendingKeptEnd
Var PendingLength
Var PendingName

; Takes every pending operation on the file named on the stack out of the
; list, and sets the error flag when the list cannot be read or written.
Function CancelPendingOperations
    Exch $0
    StrCpy $PendingFile "${NT_PATH_PREFIX}$0"
    Push $1
    Push $2
    ClearErrors

    System::Call 'advapi32::RegOpenKeyExW(p ${HKLM_HANDLE}, w "${SESSION_MANAGER_KEY}", i 0, \
        i ${KEY_QUERY_AND_SET}, *p .r1) i .r0'
    StrCpy $PendingStatus $0
    StrCpy $PendingKey $1
    ${If} $PendingStatus = ${ERROR_SUCCESS}
        Call ClearPendingOperations
        System::Call 'advapi32::RegCloseKey(p $PendingKey)'
    ${EndIf}
    ${IfThen} $PendingStatus <> ${ERROR_SUCCESS} ${|} SetErrors ${|}
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

; The list in the open key without the pairs for $PendingFile; the outcome
; in $PendingStatus.
Function ClearPendingOperations
    System::Call 'advapi32::RegQueryValueExW(p $PendingKey, w "${PENDING_VALUE}", p 0, *i .r1, p 0, *i .r2) i .r0'
    StrCpy $PendingStatus $0
    StrCpy $PendingType $1
    StrCpy $PendingBytes $2
    ${If} $PendingStatus = ${ERROR_SUCCESS}
    ${AndIf} $PendingType = ${REG_MULTI_SZ}
        ; The list as read, with two empty strings of room after it, so that
        ; even one that lacks its closing empty string ends; and what is kept
        ; of it, pair by pair, which is never longer.
        IntOp $0 $PendingBytes + ${WCHAR_BYTES}
        IntOp $0 $0 + ${WCHAR_BYTES}
        System::Alloc $0
        Pop $PendingList
        System::Alloc $0
        Pop $PendingKept
        System::Call 'advapi32::RegQueryValueExW(p $PendingKey, w "${PENDING_VALUE}", p 0, p 0, \
            p $PendingList, *i $PendingBytes) i .r0'
        StrCpy $PendingStatus $0
        ${If} $PendingStatus = ${ERROR_SUCCESS}
            StrCpy $PendingPair $PendingList
            StrCpy $PendingKeptEnd $PendingKept
            IntPtrOp $PendingListEnd $PendingList + $PendingBytes
            ${DoWhile} $PendingPair P< $PendingListEnd
                System::Call 'kernel32::lstrlenW(p $PendingPair) i .r0'
                StrCpy $PendingLength $0
                ${IfThen} $PendingLength = 0 ${|} ${ExitDo} ${|}
                System::Call 'kernel32::lstrcpynW(w .r0, p $PendingPair, i ${NSIS_MAX_STRLEN})'
                StrCpy $PendingName $0
                ; The pair's length in bytes: the file, the name it becomes,
                ; and the end of each.
                IntOp $PendingLength $PendingLength + 1
                IntOp $PendingLength $PendingLength * ${WCHAR_BYTES}
                IntPtrOp $0 $PendingPair + $PendingLength
                System::Call 'kernel32::lstrlenW(p r0) i .r0'
                IntOp $0 $0 + 1
                IntOp $0 $0 * ${WCHAR_BYTES}
                IntOp $PendingLength $PendingLength + $0
                ; File names compare in any case, as StrCmp does.
                ${If} $PendingName != $PendingFile
                    System::Call 'kernel32::RtlMoveMemory(p $PendingKeptEnd, p $PendingPair, p $PendingLength)'
                    IntPtrOp $PendingKeptEnd $PendingKeptEnd + $PendingLength
                ${EndIf}
                IntPtrOp $PendingPair $PendingPair + $PendingLength
            ${Loop}

            IntPtrOp $0 $PendingKeptEnd - $PendingKept
            IntPtrOp $1 $PendingPair - $PendingList
            ${If} $0 = $1
                ; Nothing of the file's: the list stays as it is.
            ${ElseIf} $0 = 0
                System::Call 'advapi32::RegDeleteValueW(p $PendingKey, w "${PENDING_VALUE}") i .r0'
                StrCpy $PendingStatus $0
            ${Else}
                ; The kept list ends with an empty string, as the buffer came
                ; zeroed.
                IntOp $0 $0 + ${WCHAR_BYTES}
                System::Call 'advapi32::RegSetValueExW(p $PendingKey, w "${PENDING_VALUE}", i 0, \
                    i ${REG_MULTI_SZ}, p $PendingKept, i r0) i .r0'
                StrCpy $PendingStatus $0
            ${EndIf}
        ${EndIf}
        System::Free $PendingKept
        System::Free $PendingList
    ${ElseIf} $PendingStatus = ${ERROR_FILE_NOT_FOUND}
        StrCpy $PendingStatus ${ERROR_SUCCESS}
    ${EndIf}
FunctionEnd
