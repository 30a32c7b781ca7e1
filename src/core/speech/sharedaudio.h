#pragma once
// The audio source the speech clients use unless given another: the shared
// mouse behind the USB receiver, whose signal onAudioData carries its PCM.
class QObject;

QObject* sharedMouseAudio();
