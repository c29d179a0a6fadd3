/*
 * Streams mixed stereo from the game to an audio worklet through one shared record,
 * Module.gbAudio. Opening creates the context and loads the worklet asynchronously, so success
 * does not yet mean that sound can be queued. From then on the caller asks how many frames are
 * wanted, mixes them and pushes them, and the record's queuedTo counter ties the two calls
 * together.
 */
#include "web/WebAudioStream.hpp"

#include <emscripten.h>

namespace gb {
namespace {

// The worklet's processor: a queue of interleaved chunks, read 128 frames at a time.
EM_JS(int, StartStream, (int sampleRate, float leadSeconds), {
    if (typeof AudioWorkletNode === 'undefined' || typeof AudioContext === 'undefined') return 0;
    let context;
    try {
        // The constructor throws for a sample rate the browser does not support, which becomes a 0
        // for the caller.
        context = new AudioContext({ sampleRate: sampleRate, latencyHint: 'interactive' });
    } catch (e) {
        return 0;
    }
    if (!context.audioWorklet) {
        context.close();
        return 0;
    }
    const processor = `
        class GroundbreakStream extends AudioWorkletProcessor {
            constructor() {
                super();
                this.chunks = [];
                // Counts floats, not frames, within the first chunk, so it moves by 2 for each
                // stereo frame.
                this.at = 0;
                this.port.onmessage = (e) => { this.chunks.push(e.data); };
            }
            process(inputs, outputs) {
                const left = outputs[0][0], right = outputs[0][1] || outputs[0][0];
                let i = 0;
                // A block may span chunks: with 100 frames left in the first, they fill 100 of 128
                // places, the chunk is dropped, and the next supplies the other 28.
                while (i < left.length && this.chunks.length > 0) {
                    const chunk = this.chunks[0];
                    for (; i < left.length && this.at < chunk.length; i++, this.at += 2) {
                        left[i] = chunk[this.at];
                        right[i] = chunk[this.at + 1];
                    }
                    if (this.at >= chunk.length) { this.chunks.shift(); this.at = 0; }
                }
                for (; i < left.length; i++) { left[i] = 0; right[i] = 0; }
                // Returning true keeps the processor alive while its queue is empty.
                return true;
            }
        }
        registerProcessor('groundbreak-stream', GroundbreakStream);`;
    const audio = { context: context, node: null, rate: sampleRate, lead: Math.round(leadSeconds * sampleRate), queuedTo: 0, pushed: 0 };
    Module.gbAudio = audio;
    const url = URL.createObjectURL(new Blob([processor], { type: 'text/javascript' }));
    context.audioWorklet.addModule(url).then(() => {
        URL.revokeObjectURL(url);
        if (Module.gbAudio !== audio) return;
        audio.node = new AudioWorkletNode(context, 'groundbreak-stream', { numberOfInputs: 0, outputChannelCount: [2] });
        audio.node.connect(context.destination);
    }).catch((e) => { console.error('groundbreak: the sound worklet did not load: ' + e); });
    return 1;
});

// Frames played so far by the audio clock; what was queued beyond it is still waiting. After a
// gap (the tab hidden, a long frame) the queue ran dry: it starts again from now.
EM_JS(int, WantedFrames, (), {
    const audio = Module.gbAudio;
    if (!audio || !audio.node || audio.context.state !== 'running') return 0;
    const played = Math.floor(audio.context.currentTime * audio.rate);
    if (audio.queuedTo < played) audio.queuedTo = played;
    return Math.max(0, played + audio.lead - audio.queuedTo);
});

// The pointer is a byte address, so it is shifted to a float index. The slice copies the samples
// out of the heap, and only that copy's buffer is transferred to the audio thread. Frames pushed
// before the node exists are dropped and not counted.
EM_JS(void, PushFrames, (const float* samples, int frames), {
    const audio = Module.gbAudio;
    if (!audio || !audio.node) return;
    const chunk = HEAPF32.slice(samples >> 2, (samples >> 2) + frames * 2);
    audio.node.port.postMessage(chunk, [chunk.buffer]);
    audio.queuedTo += frames;
    audio.pushed += frames;
});

// The record is cleared first, so a worklet still loading finds it gone and creates no node.
EM_JS(void, CloseStream, (), {
    const audio = Module.gbAudio;
    if (!audio) return;
    Module.gbAudio = null;
    audio.context.close();
});

}  // namespace

bool WebAudioStream::Open(int sampleRate) { return StartStream(sampleRate, kLeadSeconds) != 0; }

// At 48000 Hz the lead is 5760 frames. With 48000 played and queuedTo at 50000, the answer is
// 48000 + 5760 - 50000 = 3760.
int WebAudioStream::Wanted() { return WantedFrames(); }

void WebAudioStream::Push(const float* samples, int frames) {
    if (frames > 0) PushFrames(samples, frames);
}

void WebAudioStream::Close() { CloseStream(); }

}  // namespace gb
