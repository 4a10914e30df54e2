/*
 * Encodes mono float samples into a complete Ogg Vorbis file in memory. The encoder state is set
 * up first, then the three header packets go out, then the samples are fed in chunks. After each
 * chunk the finished blocks are drained into packets, and full pages are appended to the output.
 */
#include "tools/datatool/oggencode.h"

#include <vorbis/vorbisenc.h>

#include <cstring>

static void OggEncode_Append(std::vector<uint8_t>* out, const ogg_page& page) {
  out->insert(out->end(), page.header, page.header + page.header_len);
  out->insert(out->end(), page.body, page.body + page.body_len);
}

static void OggEncode_Drain(vorbis_dsp_state* dsp, vorbis_block* block, ogg_stream_state* os,
                            std::vector<uint8_t>* out) {
  while (vorbis_analysis_blockout(dsp, block) == 1) {
    vorbis_analysis(block, nullptr);
    vorbis_bitrate_addblock(block);
    ogg_packet packet;
    while (vorbis_bitrate_flushpacket(dsp, &packet)) {
      ogg_stream_packetin(os, &packet);
      ogg_page page;
      while (ogg_stream_pageout(os, &page)) OggEncode_Append(out, page);
    }
  }
}

int OggEncode_Mono(const float* samples, size_t count, int rate, float quality, int serial,
                   std::vector<uint8_t>* out) {
  out->clear();
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return -1;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &headerComment);
  ogg_stream_packetin(&os, &headerCode);
  // Flushing forces the headers out even though their page is not full, so audio data begins on a
  // fresh page, as Vorbis in Ogg requires.
  ogg_page page;
  while (ogg_stream_flush(&os, &page)) OggEncode_Append(out, page);

  const size_t chunk = 4096;
  for (size_t done = 0; done < count; done += chunk) {
    const size_t n = count - done < chunk ? count - done : chunk;
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    memcpy(buffer[0], samples + done, n * sizeof(float));
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    OggEncode_Drain(&dsp, &block, &os, out);
  }
  // Writing zero samples tells libvorbis the input has ended; without it the last blocks would
  // stay inside the encoder.
  vorbis_analysis_wrote(&dsp, 0);
  OggEncode_Drain(&dsp, &block, &os, out);
  while (ogg_stream_flush(&os, &page)) OggEncode_Append(out, page);

  // Tear down in reverse order of set-up: the block and dsp state refer to info, so info goes
  // last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return 0;
}
